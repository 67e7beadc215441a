#pragma once
// An engine with a physics world and a few ways to fill it: ground, boxes, balls, a terrain, and a script
// that writes down every physics event its entity hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

// Notes "enter <other> <tag>", "exit <other> <tag>" and "hit <other> <tag>" lines.
class ContactLog : public engine::SceneScript {
public:
    void onTriggerEnter(const engine::TriggerEvent& e) override { note("enter", *e.other, e.otherCollider.get()); }
    void onTriggerExit(const engine::TriggerEvent& e) override { note("exit", *e.other, e.otherCollider.get()); }
    void onCollision(const engine::CollisionEvent& e) override {
        note("hit", *e.other, e.otherCollider.get());
        impulses.push_back(e.impulse);
        normals.push_back(e.normal);
    }

    std::vector<std::string> lines;
    std::vector<float> impulses;
    std::vector<engine::Vec3> normals;

private:
    void note(const std::string& what, const engine::Entity& other, const engine::Component* collider) {
        lines.push_back(what + " " + other.name() + " " + other.tag() + (collider ? "" : " (no collider)"));
    }
};

class PhysicsFixture : public testing::Test {
protected:
    static constexpr double kStep = engine::Clock::kDefaultPhysicsStep;

    PhysicsFixture() {
        engine.log().addSink([this](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        });
    }

    // One frame per fixed step, so each frame runs exactly one physics step.
    void run(int steps) {
        for (int i = 0; i < steps; ++i) engine.step(kStep);
    }
    void runSeconds(double seconds) { run(static_cast<int>(seconds / kStep + 0.5)); }

    engine::Collider& addBox(engine::Entity& e, engine::Vec3 size) {
        auto& c = e.addComponent<engine::Collider>();
        c.setShape(engine::ColliderShape::Box);
        c.setSize(size);
        return c;
    }

    // A static slab whose top is at y = 0, tagged "Ground".
    engine::Entity& ground(float side = 40) {
        engine::Entity& e = engine.createEntity("Ground");
        e.setTag("Ground");
        e.transform().setPosition({0, -0.5f, 0});
        addBox(e, {side, 1, side});
        return e;
    }

    engine::Entity& crate(const std::string& name, engine::Vec3 at, engine::Vec3 size = engine::Vec3::one(), float mass = 1) {
        engine::Entity& e = engine.createEntity(name);
        e.transform().setPosition(at);
        addBox(e, size);
        e.addComponent<engine::RigidBody>().setMass(mass);
        return e;
    }

    engine::Entity& ball(const std::string& name, engine::Vec3 at, float radius = 0.5f) {
        engine::Entity& e = engine.createEntity(name);
        e.transform().setPosition(at);
        auto& c = e.addComponent<engine::Collider>();
        c.setShape(engine::ColliderShape::Sphere);
        c.setRadius(radius);
        e.addComponent<engine::RigidBody>();
        return e;
    }

    engine::Entity& triggerBox(const std::string& name, engine::Vec3 at, engine::Vec3 size) {
        engine::Entity& e = engine.createEntity(name);
        e.transform().setPosition(at);
        addBox(e, size).setTrigger(true);
        return e;
    }

    engine::Engine engine;
    engine::PhysicsWorld world{engine};
    std::vector<std::string> errors;
};
