#pragma once
// The proving ground with its physics, one fixed step per frame, and ways to put the car at a marker and
// drive it by the axes and keys as the player would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_catalog.h"
#include "proving_ground/proving_ground_scene.h"

class ProvingGroundFixture : public testing::Test {
public:
    using DriveMode = engine::CarController::DriveMode;
    static constexpr double kStep = engine::Clock::kDefaultPhysicsStep;
    static constexpr int kVehicles = 5;
    static inline const char* const kNames[kVehicles] = {"truck", "hatch", "rally", "suv", "buggy"};

    ProvingGroundFixture() {
        engine.services().provide<engine::VehicleCatalog>(catalog);
        engine.services().provide<engine::PrefsStore>(prefs);
        engine.log().addSink([this](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        });
        game::registerProvingGroundScene(engine);
    }

    // The proving ground with vehicle `index`, settled on its wheels.
    void load(int index = 0) {
        prefs.setInt("SelectedVehicle", index);
        engine.scenes().boot(std::string(game::kProvingGroundScene));
        run(1);
        runSeconds(1);
    }

    engine::Entity& car() { return *engine.findWithTag("PlayerCar"); }
    engine::CarController& controller() { return car().requireComponent<engine::CarController>(); }
    engine::Vec3 position() { return car().transform().position(); }
    float speed() { return controller().speedKmh(); }

    void run(int steps) {
        for (int i = 0; i < steps; ++i) engine.step(kStep);
    }
    void runSeconds(double seconds) { run(static_cast<int>(seconds / kStep + 0.5)); }
    // Runs until `done` holds or `seconds` pass; the seconds it took, or -1.
    template <class Done>
    double runUntil(double seconds, Done done) {
        for (int i = 0; i * kStep < seconds; ++i) {
            engine.step(kStep);
            if (done()) return (i + 1) * kStep;
        }
        return -1;
    }

    // At the marker, facing +z (turned by `yaw` degrees), standing still.
    void placeAt(const std::string& marker, float yaw = 0, engine::Vec3 lift = {0, 0.05f, 0}) {
        engine::Transform* at = nullptr;
        for (engine::Entity* e : engine.activeScene().entities())
            if (e->name() == marker && e->transform().parent() && e->transform().parent()->entity().name() == "Markers")
                at = &e->transform();
        ASSERT_NE(at, nullptr) << "no marker " << marker;
        car().transform().setPosition(at->position() + lift);
        car().transform().setEulerAngles({0, yaw, 0});
        auto& body = car().requireComponent<engine::RigidBody>();
        body.setVelocity({});
        body.setAngularVelocity({});
        run(1);
        runSeconds(0.5);
    }

    void axes(float horizontal, float vertical) {
        engine.input().setAxis("Horizontal", horizontal);
        engine.input().setAxis("Vertical", vertical);
    }

    // Full throttle along +z until `kmh`; false if it never gets there.
    bool driveUpTo(float kmh, double seconds = 20) {
        axes(0, 1);
        return runUntil(seconds, [&] { return speed() >= kmh; }) > 0;
    }

    engine::Engine engine;
    engine::PhysicsWorld world{engine};
    engine::VehicleCatalog catalog = engine::VehicleCatalog::load(std::string(MUDTRACK_CONTENT_DIR) + "/vehicles.toml");
    engine::MemoryPrefsStore prefs;
    std::vector<std::string> errors;
};
