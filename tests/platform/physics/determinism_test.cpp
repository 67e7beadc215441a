// The same scene stepped the same way ends in the same poses to the bit, run after run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace {

using namespace engine;

struct Counter : SceneScript {
    std::uint64_t* events = nullptr;
    void onTriggerEnter(const TriggerEvent&) override { ++*events; }
    void onCollision(const CollisionEvent&) override { *events += 1000; }
};

void mix(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;  // FNV-1a
}

struct Outcome {
    std::uint64_t hash = 1469598103934665603ull;
    float lowest = 0;  // of the bodies, to see that the pile fell
};

// A pile of boxes, balls, capsules and hulls dropped onto a bumpy heightfield, a kinematic paddle sweeping
// through it and a trigger counting what passes; then a hash of every body's pose and of the events.
Outcome simulate(int steps) {
    Engine engine;
    PhysicsWorld world(engine);
    std::uint64_t events = 0;
    const int n = 33;
    std::vector<float> heights;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) heights.push_back(std::sin(0.6f * static_cast<float>(c)) * std::cos(0.4f * static_cast<float>(r)));
    Entity& terrain = engine.createEntity("Terrain");
    terrain.addComponent<Collider>().setHeightfield(HeightGrid::make(40, 40, n, n, heights));
    terrain.addComponent<Counter>().events = &events;
    Entity& zone = engine.createEntity("Zone");
    zone.transform().setPosition({0, 1, 0});
    auto& zoneShape = zone.addComponent<Collider>();
    zoneShape.setSize({6, 2, 6});
    zoneShape.setTrigger(true);
    zone.addComponent<Counter>().events = &events;
    Entity& paddle = engine.createEntity("Paddle");
    paddle.addComponent<Collider>().setSize({0.5f, 2, 8});
    paddle.addComponent<RigidBody>().setKinematic(true);

    std::vector<Entity*> bodies;
    for (int i = 0; i < 64; ++i) {
        Entity& e = engine.createEntity("Body" + std::to_string(i));
        e.transform().setPosition({static_cast<float>(i % 4) * 1.1f - 1.6f, 3 + static_cast<float>(i / 16) * 1.2f,
                                   static_cast<float>((i / 4) % 4) * 1.1f - 1.6f});
        e.transform().setEulerAngles({static_cast<float>(i * 17 % 90), static_cast<float>(i * 31 % 360), 0});
        auto& shape = e.addComponent<Collider>();
        switch (i % 4) {
            case 0: shape.setSize({0.9f, 0.6f, 0.8f}); break;
            case 1: shape.setShape(ColliderShape::Sphere); shape.setRadius(0.45f); break;
            case 2: shape.setShape(ColliderShape::Capsule); shape.setRadius(0.3f); shape.setHeight(1); break;
            default: shape.setConvexHull({{0, 0.5f, 0}, {0.4f, -0.3f, 0.4f}, {-0.4f, -0.3f, 0.4f}, {0, -0.3f, -0.5f}}); break;
        }
        auto& body = e.addComponent<RigidBody>();
        body.setMass(1 + static_cast<float>(i % 5));
        e.addComponent<Counter>().events = &events;
        bodies.push_back(&e);
    }
    for (int i = 0; i < steps; ++i) {
        paddle.transform().setPosition({-10 + 20 * std::fabs(std::sin(static_cast<float>(i) * 0.005f)), 1, 0});
        engine.step(Clock::kDefaultPhysicsStep);
    }
    Outcome out;
    out.lowest = 1000;
    for (Entity* e : bodies) {
        Vec3 p = e->transform().position();
        Quat q = e->transform().rotation();
        mix(out.hash, &p, sizeof p);
        mix(out.hash, &q, sizeof q);
        out.lowest = std::min(out.lowest, p.y);
    }
    mix(out.hash, &events, sizeof events);
    return out;
}

TEST(Determinism, TheSamePileEndsInTheSamePosesToTheBit) {
    Outcome first = simulate(3000);
    // Memory laid out differently for the second run: nothing may depend on where objects sit.
    std::vector<std::unique_ptr<char[]>> clutter;
    for (int i = 0; i < 1000; ++i) clutter.push_back(std::make_unique<char[]>(static_cast<std::size_t>(16 + i % 200)));
    Outcome second = simulate(3000);
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_LT(first.lowest, 1.5f);  // the pile came down
}

}  // namespace
