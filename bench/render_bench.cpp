// Frame times on the software renderer at 1280x720: a loading screen (UI only), a test world (a 256x256
// heightmap terrain, 200 box props, rain, a camera flying over it) at each quality level, and that world
// standing behind a pause panel. Counters: median_ms is the median frame, drawn and finished; tris and
// draws describe the last frame.
// Apart from those, the snapshot of that world taken before each frame is drawn, with and without a car
// of 20 parts drawn between physics steps.
// Set MUDTRACK_BENCH_SHOTS to a folder to keep a screenshot of each benchmark's last frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/device/quality_levels.h"
#include "platform/engine/draw_pose_source.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_snapshot.h"
#include "platform/render/window.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace {

// Builds scenes on a Stage, which holds the engine, UI, window and renderer, and times work on
// them. The loading screen and the test world go through measure, which calls the benchmark's own
// frame function to advance the scene, then draws, finishes and swaps. The snapshot benchmark
// reuses the test world, adds a car and times only SceneSnapshot::take, without stepping or
// drawing. Terrain, props and camera take their heights from one function, so they agree on where
// the ground is.
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kGrid = 256;
constexpr float kTerrainSide = 512;

// Rolling hills with some ridges; heights in metres.
float hillHeight(float x, float z) {
    // The amplitudes add up to 19, so the result stays within -19 to 19 m. At the origin both sine
    // terms are zero and the height is 2.
    return 12 * std::sin(x * 0.021f) * std::cos(z * 0.017f) + 5 * std::sin(x * 0.063f + z * 0.041f) + 2 * std::cos(z * 0.13f);
}

// Divides by kGrid - 1 because 256 points have 255 gaps between them. Index 0 gives -256 and index
// 255 gives 256, about 2 m apart, so the edge points lie exactly on the terrain's border.
float gridPosition(int index) { return -kTerrainSide / 2 + static_cast<float>(index) * kTerrainSide / (kGrid - 1); }

// Member order matters: ui and quality are constructed from the engine, so it comes first and is
// destroyed last. The window and renderer are optional because they can be created only after the
// constructor body has set the video driver. The renderer is built on the window and declared
// after it, so it goes first on destruction.
struct Stage {
    engine::Engine engine;
    engine::UiSystem ui{engine};
    engine::QualityLevels quality{engine.log()};
    std::optional<engine::Window> window;
    std::optional<engine::Renderer> renderer;

    Stage() {
        // Has to come before the window is created, since SDL reads the variable when its video
        // starts. The final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window.emplace(engine::Window::create({"render bench", kWidth, kHeight, false}));
        renderer.emplace(*window);
        ui.setScreenSize({kWidth, kHeight});
        engine.services().provide(ui);
        engine.services().provide(quality);
    }

    engine::Entity& uiElement(engine::Entity& parent, engine::RectPlacement placement) {
        engine::Entity& e = engine.createEntity("Element", &parent.transform());
        e.addComponent<engine::RectLayout>(placement);
        return e;
    }
};

void buildLoadingScreen(Stage& stage) {
    engine::Entity& cameraEntity = stage.engine.createEntity("Camera");
    auto& camera = cameraEntity.addComponent<engine::Camera>();
    camera.setClearMode(engine::CameraClear::SolidColor);
    engine::Entity& canvas = stage.engine.createEntity("Canvas");
    canvas.addComponent<engine::Canvas>();
    stage.uiElement(canvas, engine::RectPlacement::stretched()).addComponent<engine::Image>(engine::Color{0.08f, 0.09f, 0.1f, 1});
    stage.uiElement(canvas, {{0.5f, 0.7f}, {0.5f, 0.7f}, {}, {1200, 160}})
        .addComponent<engine::Text>("MUDTRACK", 140, engine::Color{0.95f, 0.75f, 0.2f, 1});
    stage.uiElement(canvas, {{0.5f, 0.3f}, {0.5f, 0.3f}, {}, {1200, 40}}).addComponent<engine::Image>(engine::Color{0.25f, 0.25f, 0.25f, 1});
    // Takes the same placement as the grey bar above, so the two overlap exactly. At a fill amount
    // of 0.6 it covers 720 of the 1200 units, in step with the fixed "60%" label below.
    auto& fill = stage.uiElement(canvas, {{0.5f, 0.3f}, {0.5f, 0.3f}, {}, {1200, 40}})
                     .addComponent<engine::Image>(engine::Color{0.3f, 0.8f, 0.35f, 1});
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.setFillAmount(0.6f);
    stage.uiElement(canvas, {{0.5f, 0.2f}, {0.5f, 0.2f}, {}, {1600, 60}})
        .addComponent<engine::Text>("Tip: lower the tyre pressure before the deep mud.", 40);
    stage.uiElement(canvas, {{0.5f, 0.3f}, {0.5f, 0.3f}, {0, 50}, {400, 50}}).addComponent<engine::Text>("60%", 36);
}

std::shared_ptr<engine::Material> paint(const char* name, engine::Color color) {
    auto material = std::make_shared<engine::Material>(name);
    material->setColor(engine::Material::kMainColor, color);
    return material;
}

// Hands back the camera's and the rain's transforms so that the caller can move them with flyTo.
// They belong to entities of the stage's engine, so they must not be used after the stage is gone.
void buildTestWorld(Stage& stage, engine::Transform*& cameraOut, engine::Transform*& rainOut) {
    engine::Engine& engine = stage.engine;
    engine::RenderSettings& settings = engine.activeScene().settings<engine::RenderSettings>();
    settings.fog = true;
    settings.fogMode = engine::FogMode::Linear;
    // Linear fog grows evenly between the two distances: none at 60 m, half at 220 m, full from
    // 380 m on.
    settings.fogStart = 60;
    settings.fogEnd = 380;
    settings.fogColor = {0.62f, 0.66f, 0.7f, 1};

    std::vector<float> heights;
    heights.reserve(kGrid * kGrid);
    // Rows run along z and columns along x, with x changing fastest, giving 65,536 heights.
    // Swapping the loops would turn the terrain's hills away from the heights that props and
    // camera compute directly.
    for (int row = 0; row < kGrid; ++row)
        for (int column = 0; column < kGrid; ++column) heights.push_back(hillHeight(gridPosition(column), gridPosition(row)));
    engine::Entity& ground = engine.createEntity("Terrain");
    auto& terrain = ground.addComponent<engine::MeshRenderer>();
    terrain.setMesh(engine::Mesh::terrain(kTerrainSide, kTerrainSide, kGrid, kGrid, std::move(heights)));
    terrain.setMaterial(paint("Mud", {0.45f, 0.38f, 0.26f, 1}));

    // The fixed seed repeats the same layout from run to run, which keeps frame times comparable.
    // Adding or removing a draw inside the loop shifts every prop after it.
    std::mt19937 random(7);
    // The 10 m margin keeps centres within 246 m of the middle. The widest box reaches about 2.8 m
    // from its centre to a corner, so none hangs over the edge.
    std::uniform_real_distribution<float> across(-kTerrainSide / 2 + 10, kTerrainSide / 2 - 10), side(1, 4);
    std::vector<std::shared_ptr<engine::Material>> paints = {paint("Crate", {0.6f, 0.45f, 0.25f, 1}),
                                                             paint("Rock", {0.5f, 0.5f, 0.52f, 1}),
                                                             paint("Barrel", {0.7f, 0.2f, 0.15f, 1})};
    auto cube = engine::Mesh::box();
    for (int i = 0; i < 200; ++i) {
        engine::Entity& prop = engine.createEntity("Prop");
        // Separate declarators are evaluated left to right, so the order of the three draws is
        // fixed. As arguments of one call, their order would be up to the compiler.
        float x = across(random), z = across(random), s = side(random);
        // Raised by half its side so that the box rests on the ground at its centre: on a 5 m
        // hill, a 2 m box is centred at 6 m.
        prop.transform().setPosition({x, hillHeight(x, z) + s / 2, z});
        prop.transform().setLocalScale({s, s, s});
        // Reuses the position range as degrees: -246 to 246 covers the full circle.
        prop.transform().setEulerAngles({0, across(random), 0});
        auto& renderer = prop.addComponent<engine::MeshRenderer>();
        renderer.setMesh(cube);
        // Deals the three shared materials out in turn: prop 0 is a crate, 1 a rock, 2 a barrel, 3
        // a crate again.
        renderer.setMaterial(paints[static_cast<std::size_t>(i) % paints.size()]);
    }

    engine::Entity& sun = engine.createEntity("Sun");
    sun.transform().setEulerAngles({50, 30, 0});
    sun.addComponent<engine::Light>();

    engine::Entity& camera = engine.createEntity("Camera");
    camera.addComponent<engine::Camera>();
    cameraOut = &camera.transform();
    engine::Entity& rain = engine.createEntity("Rain");
    auto& emitter = rain.addComponent<engine::ParticleEmitter>();
    emitter.setEmissionRate(3000);
    emitter.play();
    rainOut = &rain.transform();
}

// Along a loop over the hills, 15 m above the ground, looking ahead and a little down.
void flyTo(float t, engine::Transform& camera, engine::Transform& rain) {
    float x = 150 * std::cos(t), z = 150 * std::sin(t);
    camera.setPosition({x, hillHeight(x, z) + 15, z});
    // Turns t from radians to degrees, negated so that the view follows the circle. At t = 0 the
    // camera is at x = 150 and faces +z, the way it is about to move; a quarter turn later it is
    // at z = 150 and faces -x.
    camera.setEulerAngles({10, -t * 57.29578f, 0});
    // Carried along 8 m above the camera, so the rain stays around the view wherever the loop
    // leads.
    rain.setPosition(camera.position() + engine::Vec3{0, 8, 0});
}

void keepScreenshot(Stage& stage, const std::string& name) {
    if (const char* folder = std::getenv("MUDTRACK_BENCH_SHOTS")) stage.renderer->screenshot(std::string(folder) + "/" + name + ".png");
}

// The median covers frame(), the draw and finish(), but not the swap, which still counts in the
// benchmark's own time per iteration. The benchmark loop runs at least once, so there is a frame
// to take the median of.
template <class Frame>
void measure(benchmark::State& state, Stage& stage, const std::string& name, Frame frame) {
    std::vector<double> millis;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        frame();
        stage.renderer->draw(stage.engine, stage.ui);
        stage.renderer->finish();
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        stage.window->swap();
    }
    // Puts only the middle element in its sorted place, which is cheaper than a full sort. For 200
    // frames that is index 100, the upper of the two middle times, not their average.
    std::nth_element(millis.begin(), millis.begin() + static_cast<std::ptrdiff_t>(millis.size() / 2), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["tris"] = static_cast<double>(stage.renderer->stats().triangles);
    state.counters["draws"] = stage.renderer->stats().drawCalls;
    keepScreenshot(stage, name);
}

void loadingScreen(benchmark::State& state) {
    Stage stage;
    buildLoadingScreen(stage);
    stage.renderer->draw(stage.engine, stage.ui);  // the first frame builds shaders and glyphs
    measure(state, stage, "loading_screen", [&] {
        stage.ui.beginFrame();
        stage.engine.step(1.0 / 60);
    });
}
BENCHMARK(loadingScreen)->Unit(benchmark::kMillisecond)->Iterations(200);

// The argument is the quality level: 0 Low, 1 Medium, 2 High.
void testWorld(benchmark::State& state) {
    Stage stage;
    // Set before the warm-up, so that what those frames prepare is for the level being measured.
    stage.quality.setLevel(static_cast<int>(state.range(0)));
    engine::Transform* camera = nullptr;
    engine::Transform* rain = nullptr;
    buildTestWorld(stage, camera, rain);
    float t = 0;
    flyTo(t, *camera, *rain);
    // Warm up: shaders, buffers, and a sky full of rain.
    for (int i = 0; i < 90; ++i) {
        stage.engine.step(1.0 / 60);
        stage.renderer->draw(stage.engine, stage.ui);
    }
    measure(state, stage, "test_world_" + std::to_string(state.range(0)), [&] {
        // At a radius of 150 m this moves the camera 0.6 m along the loop per frame.
        t += 0.004f;
        flyTo(t, *camera, *rain);
        stage.ui.beginFrame();
        stage.engine.step(1.0 / 60);
    });
}
// A fixed 300 iterations flies the same 1.2 radians at each quality level. With a count chosen by
// speed, faster levels would fly further and see other parts of the world.
BENCHMARK(testWorld)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(300);

// The test world at the highest quality standing behind a pause panel (time at a thousandth of play speed)
// whose label changes every frame, as an animation on it would: the world is drawn once, and each frame
// shows its picture again under the panel. Compare with testWorld/2.
void standingTestWorld(benchmark::State& state) {
    Stage stage;
    engine::Transform* camera = nullptr;
    engine::Transform* rain = nullptr;
    buildTestWorld(stage, camera, rain);
    float t = 0;
    flyTo(t, *camera, *rain);
    engine::Entity& canvas = stage.engine.createEntity("Canvas");
    canvas.addComponent<engine::Canvas>();
    stage.uiElement(canvas, engine::RectPlacement::stretched()).addComponent<engine::Image>(engine::Color{0, 0, 0, 0.5f});
    stage.uiElement(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {700, 500}}).addComponent<engine::Image>(engine::Color{0.2f, 0.15f, 0.1f, 1});
    auto& label = stage.uiElement(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 80}}).addComponent<engine::Text>("PAUSED", 60);
    for (int i = 0; i < 90; ++i) {
        stage.engine.step(1.0 / 60);
        stage.renderer->draw(stage.engine, stage.ui);
    }
    stage.engine.clock().setTimeScale(0.001);
    int frame = 0;
    measure(state, stage, "standing_test_world", [&] {
        label.text = "PAUSED " + std::to_string(++frame % 100);
        stage.ui.beginFrame();
        stage.engine.step(1.0 / 60);
    });
}
BENCHMARK(standingTestWorld)->Unit(benchmark::kMillisecond)->Iterations(300);

// Draws its one entity a little ahead of where its transform says, as physics does between steps.
class AheadOfTheStep : public engine::DrawPoseSource {
public:
    // Not owned, and dereferenced without a check, so it must be set before anything collects
    // poses.
    const engine::Entity* car = nullptr;
    void collectDrawPoses(std::vector<Pose>& out) const override {
        // Gives a pose for the car's root only, 0.1 m along world z with the rotation unchanged.
        // The parts below it get none of their own.
        out.push_back({car, car->transform().position() + engine::Vec3{0, 0, 0.1f}, car->transform().rotation()});
    }
};

// A body with four wheels of four parts each and three more parts on it.
engine::Entity& buildCar(engine::Engine& engine) {
    auto cube = engine::Mesh::box();
    engine::Entity& car = engine.createEntity("Car");
    car.transform().setPosition({0, 20, 0});
    auto part = [&](engine::Transform& on, engine::Vec3 at) -> engine::Entity& {
        engine::Entity& e = engine.createEntity("Part", &on);
        e.transform().setLocalPosition(at);
        e.addComponent<engine::MeshRenderer>().setMesh(cube);
        return e;
    };
    // These three and the four wheels of four make 19 meshes; the root they hang from has none,
    // which brings the car to 20 entities.
    for (float x : {-1.0f, 0.0f, 1.0f}) part(car.transform(), {x, 0.5f, 0});
    for (float x : {-0.9f, 0.9f})
        for (float z : {-1.4f, 1.4f}) {
            // The wheel is itself drawn and is also the parent of three more parts, so the car's
            // hierarchy is three levels deep.
            engine::Entity& wheel = part(car.transform(), {x, 0, z});
            for (float y : {-0.2f, 0.0f, 0.2f}) part(wheel.transform(), {0, y, 0});
        }
    return car;
}

// The argument says whether the car is drawn between physics steps (1) or where it stands (0).
void snapshot(benchmark::State& state) {
    Stage stage;
    engine::Transform* camera = nullptr;
    engine::Transform* rain = nullptr;
    buildTestWorld(stage, camera, rain);
    AheadOfTheStep source;
    source.car = &buildCar(stage.engine);
    // Both arguments build the same world and car and differ only in this registration, so the gap
    // between their times is the cost of the supplied pose.
    if (state.range(0) == 1) stage.engine.services().provide<engine::DrawPoseSource>(source);
    // Nothing steps or moves between iterations, so each snapshot is taken of the same scene.
    for (auto _ : state) benchmark::DoNotOptimize(engine::SceneSnapshot::take(stage.engine));
}
BENCHMARK(snapshot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
