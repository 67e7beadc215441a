// The car on its physics: a headless proving-ground run with the car driving laps of throttle, steering
// and braking (target: at least 200x real time; the counter x_real_time is simulated seconds per second
// taken), and one physics step of a driving car among 300 static props on a 256 x 256 heightfield
// (target: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "frame/pref_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_catalog.h"
#include "props_field.h"
#include "proving_ground/proving_ground_scene.h"

namespace {

using namespace engine;

constexpr double kStep = Clock::kDefaultPhysicsStep;

VehicleCatalog catalog() { return VehicleCatalog::load(std::string(MUDTRACK_CONTENT_DIR) + "/vehicles.toml"); }

// A driver on a loop: 6 s of throttle, 3 s of throttle and a turn, 2 s of brakes, over and over.
void drive(Input& input, double t) {
    const double phase = std::fmod(t, 11.0);
    input.setAxis("Vertical", phase < 9 ? 1.0f : -1.0f);
    input.setAxis("Horizontal", phase >= 6 && phase < 9 ? 0.6f : 0.0f);
}

void provingGroundRun(benchmark::State& state) {
    Engine engine;
    PhysicsWorld world(engine);
    VehicleCatalog vehicles = catalog();
    MemoryPrefsStore prefs;
    engine.services().provide<VehicleCatalog>(vehicles);
    engine.services().provide<PrefsStore>(prefs);
    game::PrefKeys::SelectedVehicle.set(prefs, static_cast<int>(state.range(0)));
    game::registerProvingGroundScene(engine);
    engine.scenes().boot(std::string(game::kProvingGroundScene));
    // One frame per fixed step, as the driver's frames at dt 0.02 run it.
    double simulated = 0, taken = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 50; ++i) {  // one simulated second
            drive(engine.input(), simulated);
            engine.step(kStep);
            simulated += kStep;
        }
        taken += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["x_real_time"] = simulated / taken;
    benchmark::DoNotOptimize(engine.findWithTag("PlayerCar")->transform().position());
}
BENCHMARK(provingGroundRun)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

void stepWithOneDrivingCarAndThreeHundredProps(benchmark::State& state) {
    Engine engine;
    PhysicsWorld world(engine);
    auto grid = bench::buildPropsField(engine);
    const VehicleCatalog vehicles = catalog();
    Entity& car = engine.createEntity("Car");
    const Vec3 start{-100, grid->surfaceHeight(-100, 3) + 0.3f, 3};
    car.transform().setPosition(start);
    car.transform().setEulerAngles({0, 90, 0});
    CarController::addTo(car, vehicles.design(0));
    for (int i = 0; i < 50; ++i) engine.step(kStep);  // settled on its wheels

    double t = 0;
    for (auto _ : state) {
        drive(engine.input(), t);
        t += kStep;
        if (car.transform().position().x > 100 || t > 60) {
            car.transform().setPosition(start);
            car.transform().setEulerAngles({0, 90, 0});
            t = 0;
        }
        engine.step(kStep);  // the controller's step, then the world's
    }
    benchmark::DoNotOptimize(car.transform().position());
}
BENCHMARK(stepWithOneDrivingCarAndThreeHundredProps)->Unit(benchmark::kMicrosecond);

}  // namespace
