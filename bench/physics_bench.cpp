// One physics step of a driving scene: a box standing in for the car, driven across a 256 x 256
// heightfield among 300 static props. Target: under 0.5 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace {

using namespace engine;

constexpr int kGrid = 256;
constexpr float kSide = 512;
constexpr int kProps = 300;

void stepWithOneCarAndThreeHundredProps(benchmark::State& state) {
    Engine engine;
    PhysicsWorld world(engine);
    std::vector<float> heights;
    for (int r = 0; r < kGrid; ++r)
        for (int c = 0; c < kGrid; ++c)
            heights.push_back(3 * std::sin(static_cast<float>(c) * 0.11f) * std::cos(static_cast<float>(r) * 0.07f));
    auto grid = HeightGrid::make(kSide, kSide, kGrid, kGrid, heights);
    engine.createEntity("Terrain").addComponent<Collider>().setHeightfield(grid);

    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
    };
    for (int i = 0; i < kProps; ++i) {
        Entity& prop = engine.createEntity("Prop");
        float x = (next() - 0.5f) * kSide * 0.9f, z = (next() - 0.5f) * kSide * 0.9f;
        Vec3 size{1 + 2 * next(), 1 + 2 * next(), 1 + 2 * next()};
        prop.transform().setPosition({x, grid->surfaceHeight(x, z) + size.y / 2, z});
        prop.transform().setEulerAngles({0, 360 * next(), 0});
        prop.addComponent<Collider>().setSize(size);
    }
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
