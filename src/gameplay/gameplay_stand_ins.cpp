/*
 * Builds a bare level from plain meshes, single-colour materials and box colliders. The course
 * function lays the chain, pickups, goal and markers under one root, and each piece goes through
 * place, which adds the ground height the caller supplies, so the layout also works on ground that
 * is not flat. The vehicle, camera and on-foot functions are left empty, and calling an empty
 * std::function throws, so they have to be set before the scene uses them.
 */
#include "gameplay/gameplay_stand_ins.h"

#include <memory>
#include <string>

#include "gameplay/check_point.h"
#include "gameplay/collectible.h"
#include "gameplay/level_completeon_trigger.h"
#include "gameplay/objects_disabler_afer_player_collision.h"
#include "platform/engine/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace game {

namespace {

using engine::Color;
using engine::Entity;
using engine::Vec3;

Entity& child(Entity& parent, const std::string& name, Vec3 at = {}) {
    Entity& e = parent.scene().createEntity(name, &parent.transform());
    e.transform().setLocalPosition(at);
    return e;
}

// Each call makes a new material, named after the entity, so recolouring one piece leaves the
// others as they are.
void look(Entity& e, std::shared_ptr<const engine::Mesh> mesh, Color color) {
    auto material = std::make_shared<engine::Material>(e.name());
    material->setColor(engine::Material::kMainColor, color);
    auto& renderer = e.addComponent<engine::MeshRenderer>();
    renderer.setMesh(std::move(mesh));
    renderer.setMaterial(std::move(material));
}

engine::Collider& trigger(Entity& e, Vec3 size) {
    auto& collider = e.addComponent<engine::Collider>();
    collider.setSize(size);
    collider.setTrigger(true);
    return collider;
}

void place(Entity& e, const ContentPose& pose, const GroundHeight& ground) {
    e.transform().setPosition(
        {pose.position.x, ground(pose.position.x, pose.position.z) + pose.position.y, pose.position.z});
    e.transform().setEulerAngles(pose.euler);
}

GameplaySceneParts::World flatWorld(const WorldRecipe& recipe) {
    const float size = recipe.size;
    // The size is captured by value because the template runs this later, when the recipe
    // reference may no longer be valid.
    engine::EntityTemplate world{recipe.name, [size](Entity& root) {
                                     Entity& ground = child(root, "Ground");
                                     look(ground, engine::Mesh::plane(size, size), Color{0.36f, 0.42f, 0.25f, 1});
                                     // The box is 1 thick and centred at -0.5, so its top face
                                     // lies at y = 0, the height the returned ground function
                                     // reports.
                                     auto& collider = ground.addComponent<engine::Collider>();
                                     collider.setSize({size, 1, size});
                                     collider.setCenter({0, -0.5f, 0});
                                 }};
    return {std::move(world), [](float, float) { return 0.0f; }};
}

void chain(Entity& root, const LevelCourse& course, const GroundHeight& ground) {
    engine::Ref<checkPoint> previous;
    for (std::size_t i = 0; i < course.chain.size(); ++i) {
        const LevelCourse::Link& link = course.chain[i];
        Entity& gate = child(root, "Checkpoint");
        place(gate, link.pose, ground);
        // A height of 6 centred at 3 puts the volume's foot at the gate's origin. The posts mark
        // its two sides, at x = -4 and 4 for a width of 8.
        trigger(gate, {link.width, 6, 2}).setCenter({0, 3, 0});
        for (float side : {-0.5f, 0.5f})
            look(child(gate, "Post", {side * link.width, 3, 0}), engine::Mesh::box({0.5f, 6, 0.5f}),
                 Color{0.95f, 0.55f, 0.1f, 1});
        auto& script = gate.addComponent<checkPoint>();
        // The gate before points to this one, so three links give 0 to 1 to 2 and the last gate's
        // nextCheckPoint is not set here. On the first pass previous is empty and nothing is
        // linked.
        if (previous) previous->nextCheckPoint = gate;
        previous = script;
        gate.setActive(i == 0);
    }
}

void pickups(Entity& root, const LevelCourse& course, const GroundHeight& ground) {
    for (const Vec3& at : course.collectibles.at) {
        Entity& pickup = child(root, "Collectible");
        place(pickup, {at, {}}, ground);
        trigger(pickup, {2.5f, 2.5f, 2.5f});
        look(pickup, engine::Mesh::box({0.8f, 0.8f, 0.8f}), Color{0.9f, 0.75f, 0.15f, 1});
        pickup.addComponent<Collectible>().total = course.collectibles.total;
        pickup.addComponent<ObjectsDisablerAferPlayerCollision>();
    }
}

void goal(Entity& root, const LevelCourse& course, const GroundHeight& ground) {
    if (!course.goal) return;
    Entity& e = child(root, "Goal");
    place(e, {course.goal->position, {}}, ground);
    trigger(e, course.goal->size);
    look(e, engine::Mesh::cylinder(0.1f, 4), Color{0.9f, 0.2f, 0.2f, 1});
    e.addComponent<LevelCompleteonTrigger>();
}

void markers(Entity& root, const std::vector<CourseMarker>& list, const GroundHeight& ground) {
    for (const CourseMarker& marker : list) {
        Entity& post = child(root, marker.name);
        place(post, marker.pose, ground);
        look(post, engine::Mesh::box({0.3f, 2, 0.3f}), Color{0.85f, 0.85f, 0.8f, 1});
    }
}

}  // namespace

GameplaySceneParts standInParts() {
    GameplaySceneParts parts;
    parts.world = [](int, const WorldRecipe& recipe) { return flatWorld(recipe); };
    parts.course = [](Entity& root, const LevelCourse& course, const GameplaySceneParts::CourseContext& context) {
        chain(root, course, context.groundHeight);
        pickups(root, course, context.groundHeight);
        goal(root, course, context.groundHeight);
        markers(root, course.markers, context.groundHeight);
    };
    parts.markers = markers;
    return parts;
}

}  // namespace game
