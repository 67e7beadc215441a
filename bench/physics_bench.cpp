// One physics step of a driving scene: a box standing in for the car, driven across a 256 x 256
// heightfield among 300 static props. Target: under 0.5 ms.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "props_field.h"

namespace {

using namespace engine;

void stepWithOneCarAndThreeHundredProps(benchmark::State& state) {
    Engine engine;
    PhysicsWorld world(engine);
    auto grid = bench::buildPropsField(engine);
    Entity& car = engine.createEntity("Car");
    car.transform().setPosition({-100, grid->surfaceHeight(-100, 3) + 1, 3});
    car.addComponent<Collider>().setSize({1.8f, 1.2f, 4.2f});
    auto& body = car.addComponent<RigidBody>();
    body.setMass(1400);
    for (int i = 0; i < 50; ++i) world.step(Clock::kDefaultPhysicsStep);  // settled on the ground

    for (auto _ : state) {
        // Driven as a script would: along x at 20 m/s, back to the start at the end of the run.
        Vec3 v = body.velocity();
        body.setVelocity({20, v.y, 0});
        if (car.transform().position().x > 100) car.transform().setPosition({-100, grid->surfaceHeight(-100, 3) + 1, 3});
        world.step(Clock::kDefaultPhysicsStep);
    }
    benchmark::DoNotOptimize(car.transform().position());
}
BENCHMARK(stepWithOneCarAndThreeHundredProps)->Unit(benchmark::kMicrosecond);

}  // namespace
