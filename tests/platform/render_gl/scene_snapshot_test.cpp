// The snapshot places what a draw pose source moves where it says, and everything under it, cameras and
// emitters included, at its offsets from there; nothing else moves, and the transforms stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/draw_pose_source.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/scene_snapshot.h"

namespace {

using namespace engine;

class FixedPoses : public DrawPoseSource {
public:
    std::vector<Pose> poses;
    void collectDrawPoses(std::vector<Pose>& out) const override { out.insert(out.end(), poses.begin(), poses.end()); }
};

bool near(const glm::mat4& a, const glm::mat4& b) {
    for (int column = 0; column < 4; ++column)
        if (glm::distance(a[column], b[column]) > 1e-4f) return false;
    return true;
}

class SceneSnapshotTest : public testing::Test {
protected:
    SceneSnapshotTest() { engine.services().provide<DrawPoseSource>(source); }

    // A scaled body with a wheel on it, a mirror camera and a dust emitter on the wheel, and a loose part
    // that its source places on its own.
    Entity& car(const std::string& name, Vec3 at, Quat turned) {
        Entity& body = engine.createEntity(name);
        body.transform().setPosition(at);
        body.transform().setRotation(turned);
        body.transform().setLocalScale({2, 1, 3});
        mesh(body);
        Entity& wheel = engine.createEntity(name + " Wheel", &body.transform());
        wheel.transform().setLocalPosition({0.8f, -0.3f, 1.2f});
        wheel.transform().setLocalEulerAngles({40, 0, 10});
        mesh(wheel);
        engine.createEntity(name + " Mirror", &wheel.transform()).addComponent<Camera>().setDepth(depth_++);
        Entity& dust = engine.createEntity(name + " Dust", &wheel.transform());
        dust.transform().setLocalPosition({0, -0.4f, 0});
        dust.addComponent<ParticleEmitter>();
        mesh(engine.createEntity(name + " Door", &body.transform()));
        return body;
    }
    void mesh(Entity& e) { e.addComponent<MeshRenderer>().setMesh(Mesh::box()); }

    Engine engine;
    FixedPoses source;
    float depth_ = 0;
};

TEST_F(SceneSnapshotTest, WhatRidesOnAnEntityDrawnElsewhereIsDrawnAtItsOffsetsFromThere) {
    const Vec3 drawnAt{4, 1, -2};
    const Quat drawnTurn = Quat::fromEuler({5, 70, 0});
    Entity& stepped = car("Stepped", {3, 1, -2}, Quat::fromEuler({0, 60, 0}));
    Entity& twin = car("Twin", drawnAt, drawnTurn);  // built where the other is drawn, and drawn as it stands
    Transform& door = *stepped.transform().find("Stepped Door");
    source.poses = {{&stepped, drawnAt, drawnTurn}, {&door.entity(), {9, 9, 9}, Quat::identity()}};

    const SceneSnapshot scene = SceneSnapshot::take(engine);
    ASSERT_EQ(scene.meshes.size(), 6u);
    ASSERT_EQ(scene.cameras.size(), 2u);
    ASSERT_EQ(scene.emitters.size(), 2u);
    // In creation order: the stepped car's body, wheel and door, then the twin's.
    EXPECT_TRUE(near(scene.meshes[0].world, scene.meshes[3].world));
    EXPECT_TRUE(near(scene.meshes[1].world, scene.meshes[4].world));
    EXPECT_TRUE(near(scene.cameras[0].placed, scene.cameras[1].placed));
    EXPECT_LT(glm::distance(scene.emitters[0].origin, scene.emitters[1].origin), 1e-4f);
    // The door is listed on its own and goes where its own pose says.
    EXPECT_LT(glm::distance(glm::vec3(scene.meshes[2].world[3]), glm::vec3(9, 9, 9)), 1e-4f);
    EXPECT_EQ(stepped.transform().position(), (Vec3{3, 1, -2}));
    EXPECT_EQ(twin.transform().position(), drawnAt);
}

}  // namespace
