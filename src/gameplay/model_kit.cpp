/*
 * Puts models together from entities that share cached meshes and materials: shapes are kept for
 * the whole run, paints for each kit. A shape is made at a standard size and stretched by the
 * scale of the entity that shows it. Parts and beams are hung under a group, and bake then
 * replaces everything below a holder with one mesh on the holder itself. Baking comes last, since
 * it destroys the entities it has read.
 */
#include "gameplay/model_kit.h"

#include <cmath>
#include <map>

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"

namespace game {

namespace {

// Shapes never change once made, so one copy serves every model of the run.
std::map<std::string, std::shared_ptr<const engine::Mesh>>& shapes() {
    static std::map<std::string, std::shared_ptr<const engine::Mesh>> made;
    return made;
}

template <class Make>
std::shared_ptr<const engine::Mesh> shared(const std::string& key, Make make) {
    // A new key gets an empty slot, so make runs on the first request; should it throw, the slot
    // stays empty and the next request tries again.
    auto& slot = shapes()[key];
    if (!slot) slot = make();
    return slot;
}

}  // namespace

std::shared_ptr<const engine::Mesh> ModelKit::box() {
    return shared("box", [] { return engine::Mesh::box(); });
}

std::shared_ptr<const engine::Mesh> ModelKit::cone(float topShare, int sides) {
    // Both numbers are in the key, as in "cone 0.500000 6". That topShare gives radii of 0.5 and
    // 0.25.
    return shared("cone " + std::to_string(topShare) + " " + std::to_string(sides),
                  [&] { return engine::Mesh::cone(0.5f, 0.5f * topShare, 1, sides); });
}

std::shared_ptr<const engine::Mesh> ModelKit::cylinder() {
    return shared("cylinder", [] { return engine::Mesh::cylinder(0.5f, 1); });
}

std::shared_ptr<const engine::Mesh> ModelKit::prism(const std::string& name, std::vector<engine::ProfilePoint> outline) {
    // The name alone is the key, so the outline counts only the first time; a different outline
    // needs a different name.
    return shared("prism " + name, [&] { return engine::Mesh::prism(std::move(outline), 1); });
}

std::shared_ptr<engine::Material> ModelKit::paint(engine::Color color, engine::Color glow) {
    // Both colours must match exactly. The material returned is shared, so changing it recolours
    // every part painted with it.
    for (const auto& [key, material] : paints_)
        if (key.first == color && key.second == glow) return material;
    auto material = std::make_shared<engine::Material>("Paint");
    material->setColor(engine::Material::kMainColor, color);
    if (glow != engine::Color::black()) material->setColor(engine::Material::kEmissionColor, glow);
    paints_.push_back({{color, glow}, material});
    return material;
}

engine::Entity& ModelKit::part(engine::Entity& parent, std::string name, std::shared_ptr<const engine::Mesh> mesh,
                               engine::Color color, engine::Vec3 at, engine::Vec3 size, engine::Vec3 euler) {
    return part(parent, std::move(name), std::move(mesh), paint(color), at, size, euler);
}

engine::Entity& ModelKit::part(engine::Entity& parent, std::string name, std::shared_ptr<const engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> material, engine::Vec3 at, engine::Vec3 size,
                               engine::Vec3 euler) {
    engine::Entity& e = group(parent, std::move(name), at, euler);
    // The size is this entity's own scale, so anything hung under a part is stretched too; use a
    // group to hold further pieces.
    e.transform().setLocalScale(size);
    auto& renderer = e.addComponent<engine::MeshRenderer>();
    renderer.setMesh(std::move(mesh));
    renderer.setMaterial(std::move(material));
    return e;
}

engine::Entity& ModelKit::group(engine::Entity& parent, std::string name, engine::Vec3 at, engine::Vec3 euler) {
    engine::Entity& e = parent.engine().createEntity(std::move(name), &parent.transform());
    e.transform().setLocalPosition(at);
    if (euler != engine::Vec3{}) e.transform().setLocalEulerAngles(euler);
    return e;
}

namespace {

void collectParts(engine::Entity& holder, engine::Transform& at, std::vector<engine::MeshPart>& parts) {
    // Goes through all descendants, depth first, but does not read a renderer on the holder
    // itself.
    for (engine::Transform* child : at.children()) {
        if (auto* renderer = child->entity().getComponent<engine::MeshRenderer>()) {
            const engine::Transform& base = holder.transform();
            const engine::Vec3 scale = child->lossyScale(), baseScale = base.lossyScale();
            const engine::Material& paint = renderer->material();
            // The pose is taken from world space into the holder's, so the baked piece stays where
            // it stood once the holder's transform applies. A child of world scale 3 under a
            // holder of scale 2 is stored as 1.5; no axis of the holder's scale may be zero. Only
            // the main colour is kept, so a glow is lost.
            parts.push_back({renderer->mesh(), base.inverseTransformPoint(child->position()),
                             base.rotation().inverse() * child->rotation(),
                             {scale.x / baseScale.x, scale.y / baseScale.y, scale.z / baseScale.z},
                             paint.hasColor(engine::Material::kMainColor) ? paint.getColor(engine::Material::kMainColor)
                                                                         : engine::Color::white()});
        }
        collectParts(holder, *child, parts);
    }
}

}  // namespace

std::shared_ptr<const engine::Mesh> ModelKit::bake(engine::Entity& holder) {
    std::vector<engine::MeshPart> parts;
    collectParts(holder, holder.transform(), parts);
    // Copied, because destroying a child can change the holder's own list during the loop.
    const std::vector<engine::Transform*> children = holder.transform().children();
    for (engine::Transform* child : children) holder.engine().destroyNow(child->entity());
    auto shape = engine::Mesh::compound(std::move(parts));
    auto& renderer = holder.addComponent<engine::MeshRenderer>();
    renderer.setMesh(shape);
    // White, so that it does not tint the colours stored with the pieces.
    auto white = std::make_shared<engine::Material>("Model");
    white->setColor(engine::Material::kMainColor, engine::Color::white());
    renderer.setMaterial(std::move(white));
    return shape;
}

engine::Entity& ModelKit::beam(engine::Entity& parent, std::string name, engine::Vec3 a, engine::Vec3 b, float thickness,
                               engine::Color color) {
    // The length goes on z, the axis that lookRotation turns along the line. From z 0 to z 2 the
    // box is centred at 1 and is 2 long. Both ends are in the parent's space.
    engine::Entity& e = part(parent, std::move(name), box(), color, (a + b) / 2, {thickness, thickness, engine::Vec3::distance(a, b)});
    const engine::Vec3 along = b - a;
    // An up vector parallel to the line would leave the roll undefined, so within about 8 degrees
    // of vertical forward is used instead.
    const bool upright = std::fabs(along.normalized().y) > 0.99f;
    e.transform().setLocalRotation(engine::Quat::lookRotation(along, upright ? engine::Vec3::forward() : engine::Vec3::up()));
    return e;
}

}  // namespace game
