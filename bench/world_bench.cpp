// Frame times of the three worlds on the software renderer at 1280x720, each with its heaviest level's
// course out, seen from a chase camera driving along the world's track, at each quality level (the
// arguments: world, then 0 Low, 1 Medium, 2 High). Counters: median_ms is the median frame, drawn and
// finished; tris and draws describe the last frame. Set MUDTRACK_BENCH_SHOTS to a folder to keep a
// picture of each world's last frame at each level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/content/level_content.h"
#include "gameplay/course/course_builder.h"
#include "gameplay/terrain/terrain_builder.h"
#include "gameplay/world_builder.h"
#include "platform/device/quality_levels.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kHeaviestLevel = 9;  // the long run: the most gates, animals, barriers and danger zones

struct Stage {
    engine::Engine engine;
    engine::UiSystem ui{engine};
    std::optional<engine::Window> window;
    std::optional<engine::Renderer> renderer;
    engine::Transform* camera = nullptr;
    std::shared_ptr<const game::WorldTerrain> terrain;

    engine::QualityLevels quality{engine.log()};

    Stage(int set, int level) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window.emplace(engine::Window::create({"world bench", kWidth, kHeight, false}));
        renderer.emplace(*window);
        ui.setScreenSize({kWidth, kHeight});
        engine.services().provide(ui);
        quality.setLevel(level);
        engine.services().provide(quality);
        const game::LevelContent content = game::LevelContent::load(MUDTRACK_CONTENT_DIR);
        const auto& levelSet = content.sets[static_cast<std::size_t>(set)];
        terrain = game::TerrainBuilder::build(levelSet.world);
        engine.instantiate(game::WorldBuilder::environment(levelSet, content.levels, terrain));
        game::WorldBuilder::atmosphere(engine.activeScene().settings<engine::RenderSettings>(), set);
        engine::Entity& courses = engine.createEntity("Courses");
        game::CourseBuilder::build(courses, "Level", levelSet.levels[kHeaviestLevel], content.levels[kHeaviestLevel],
                                   *terrain, {})
            .setActive(true);
        engine::Entity& eye = engine.createEntity("Camera");
        eye.addComponent<engine::Camera>();
        camera = &eye.transform();
    }

    // A chase camera `metres` along the track, behind and above a car driving it.
    void chase(float metres) {
        const auto& points = terrain->shape->track()->points();
        const auto count = static_cast<float>(points.size() - 1);
        const float at = std::fmod(metres / 2, count);
        const auto i = static_cast<std::size_t>(at);
        const auto ahead = static_cast<std::size_t>(std::fmod(at + 6, count));
        const engine::Vec3 from{points[i].x, 0, points[i].z}, to{points[ahead].x, 0, points[ahead].z};
        const engine::Vec3 eye = from + engine::Vec3{0, terrain->groundAt(from.x, from.z) + 3, 0};
        camera->setPosition(eye);
        camera->lookAt({to.x, terrain->groundAt(to.x, to.z) + 1.5f, to.z});
    }
};

void world(benchmark::State& state) {
    const int set = static_cast<int>(state.range(0)), level = static_cast<int>(state.range(1));
    Stage stage(set, level);
    float metres = 0;
    stage.chase(metres);
    for (int i = 0; i < 30; ++i) {  // shaders, buffers and the terrain's chunks
        stage.engine.step(1.0 / 60);
        stage.renderer->draw(stage.engine, stage.ui);
    }
    std::vector<double> millis;
    for (auto _ : state) {
        metres += 0.5f;  // 30 m/s at 60 frames a second
        stage.chase(metres);
        const auto start = std::chrono::steady_clock::now();
        stage.ui.beginFrame();
        stage.engine.step(1.0 / 60);
        stage.renderer->draw(stage.engine, stage.ui);
        stage.renderer->finish();
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        stage.window->swap();
    }
    std::nth_element(millis.begin(), millis.begin() + static_cast<std::ptrdiff_t>(millis.size() / 2), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["tris"] = static_cast<double>(stage.renderer->stats().triangles);
    state.counters["draws"] = stage.renderer->stats().drawCalls;
    if (const char* folder = std::getenv("MUDTRACK_BENCH_SHOTS"))
        stage.renderer->screenshot(std::string(folder) + "/world_" + std::to_string(set) + "_" + std::to_string(level) + ".png");
}
BENCHMARK(world)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
