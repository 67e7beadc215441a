/*
 * Makes the entities, shapes and paints that models are put together from. Shapes live in one
 * store for the whole run, keyed by text, while paints belong to each kit. Each part is a group
 * given a size, a mesh and a material, and beam is a part turned to face along its line. Once a
 * model is complete, bake checks each child's branch with plainParts, gathers its pieces with
 * collectParts and replaces them by one shape on the holder.
 */
#include "gameplay/models/model_kit.h"

#include <cmath>
#include <map>

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"

namespace game {

namespace {

// Shapes never change once made, so one copy serves every model of the run.
std::map<std::string, std::shared_ptr<const engine::Mesh>>& shapes() {
    // Made on first use, and kept until the program ends.
    static std::map<std::string, std::shared_ptr<const engine::Mesh>> made;
    return made;
}

template <class Make>
std::shared_ptr<const engine::Mesh> shared(const std::string& key, Make make) {
    // A new key starts out as an empty pointer, which is what tells that the shape is still to be
    // made. If making it throws, the slot stays empty and the next call tries again.
    auto& slot = shapes()[key];
    if (!slot) slot = make();
    return slot;
}

}  // namespace

std::shared_ptr<const engine::Mesh> ModelKit::box() {
    return shared("box", [] { return engine::Mesh::box(); });
}

std::shared_ptr<const engine::Mesh> ModelKit::cone(float topShare, int sides) {
    // Both numbers are in the key, as in "cone 0.800000 8", because each pair is a shape of its
    // own. Shares equal to six decimals fall on one shape.
    return shared("cone " + std::to_string(topShare) + " " + std::to_string(sides),
                  [&] { return engine::Mesh::cone(0.5f, 0.5f * topShare, 1, sides); });
}

std::shared_ptr<const engine::Mesh> ModelKit::cylinder() {
    return shared("cylinder", [] { return engine::Mesh::cylinder(0.5f, 1); });
}

std::shared_ptr<const engine::Mesh> ModelKit::prism(const std::string& name,
                                                    std::vector<engine::ProfilePoint> outline) {
    // The name alone is the key: for a name already used, the outline passed in is ignored. A
    // different outline needs a different name.
    return shared("prism " + name, [&] { return engine::Mesh::prism(std::move(outline), 1); });
}

// Parts of equal colour and glow get the very same material, so changing a returned one repaints
// them all. The search is linear, which suits a small palette.
std::shared_ptr<engine::Material> ModelKit::paint(engine::Color color, engine::Color glow) {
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
    // The stretch sits on the part's own transform and would distort anything put under it, so
    // hold parts with group, which sets no scale.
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

// Whether a branch is nothing but solid parts and the groups that hold them (a shape baked before, with its
// own glow, stays a shape of its own).
bool plainParts(const engine::Entity& e) {
    // An entity with only a transform passes as a group. One unfit component anywhere below rules
    // out the whole branch, not just its own entity.
    for (const auto& component : e.components()) {
        if (dynamic_cast<const engine::Transform*>(component.get())) continue;
        auto* renderer = dynamic_cast<const engine::MeshRenderer*>(component.get());
        if (!renderer || !renderer->mesh()) return false;
        const engine::Mesh::Kind kind = renderer->mesh()->kind();
        if (kind == engine::Mesh::Kind::Terrain || kind == engine::Mesh::Kind::Compound) return false;
        const engine::Material& paint = renderer->material();
        // A paint without a main colour counts as solid, and collectParts takes it as white.
        if (paint.hasColor(engine::Material::kMainColor) && paint.getColor(engine::Material::kMainColor).a < 1)
            return false;
    }
    for (engine::Transform* child : e.transform().children())
        if (!plainParts(child->entity())) return false;
    return true;
}

void collectParts(const engine::Transform& base, engine::Transform& at, std::vector<engine::MeshPart>& parts) {
    if (auto* renderer = at.entity().getComponent<engine::MeshRenderer>()) {
        // Size is the ratio to the base's own scale, since the holder's transform applies again
        // when the shape is drawn: 3 under a base of 2 is kept as 1.5. The base's scale must not
        // be zero on any axis.
        const engine::Vec3 scale = at.lossyScale(), baseScale = base.lossyScale();
        const engine::Material& paint = renderer->material();
        // Only the main colour is carried over. A part's own glow is lost, and the glow passed to
        // bake covers the whole shape.
        parts.push_back({renderer->mesh(),
                         base.inverseTransformPoint(at.position()),
                         base.rotation().inverse() * at.rotation(),
                         {scale.x / baseScale.x, scale.y / baseScale.y, scale.z / baseScale.z},
                         paint.hasColor(engine::Material::kMainColor) ? paint.getColor(engine::Material::kMainColor)
                                                                      : engine::Color::white()});
    }
    for (engine::Transform* child : at.children()) collectParts(base, *child, parts);
}

}  // namespace

// Call it when the model is finished: references to the parts and groups it takes in are dead
// afterwards.
std::shared_ptr<const engine::Mesh> ModelKit::bake(engine::Entity& holder, engine::Color glow) {
    std::vector<engine::MeshPart> parts;
    std::vector<engine::Entity*> baked;
    for (engine::Transform* child : holder.transform().children()) {
        if (!plainParts(child->entity())) continue;
        collectParts(holder.transform(), *child, parts);
        baked.push_back(&child->entity());
    }
    // With nothing to merge, the holder is left untouched and the caller gets null.
    if (parts.empty()) return nullptr;
    // Removal waits until the walk over the holder's children is over, so the list does not change
    // under the loop.
    for (engine::Entity* e : baked) holder.engine().destroyNow(*e);
    auto shape = engine::Mesh::compound(std::move(parts));
    auto& renderer = holder.addComponent<engine::MeshRenderer>();
    renderer.setMesh(shape);
    // A material of its own, as bake is static and has no kit's paints to draw on. White leaves
    // the parts' colours as they are.
    auto paint = std::make_shared<engine::Material>("Model");
    paint->setColor(engine::Material::kMainColor, engine::Color::white());
    if (glow != engine::Color::black()) paint->setColor(engine::Material::kEmissionColor, glow);
    renderer.setMaterial(std::move(paint));
    return shape;
}

engine::Entity& ModelKit::beam(engine::Entity& parent, std::string name, engine::Vec3 a, engine::Vec3 b,
                               float thickness, engine::Color color) {
    engine::Entity& e =
        part(parent, std::move(name), box(), color, (a + b) / 2, {thickness, thickness, engine::Vec3::distance(a, b)});
    const engine::Vec3 along = b - a;
    // Within about 8 degrees of vertical, up is too close to the beam's own direction to fix its
    // roll, so forward takes its place.
    const bool upright = std::fabs(along.normalized().y) > 0.99f;
    e.transform().setLocalRotation(
        engine::Quat::lookRotation(along, upright ? engine::Vec3::forward() : engine::Vec3::up()));
    return e;
}

}  // namespace game
