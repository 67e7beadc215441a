// The vehicle models: building the five from their designs, and drawing them side by side on the software
// renderer at 1200x300 (median_ms: the median frame, drawn and finished). Set MUDTRACK_BENCH_SHOTS to a
// folder to keep the showroom's last frame as vehicles.png.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_catalog.h"
#include "platform/vehicle/vehicle_model_builder.h"

namespace {

// The window and the interface's screen size both take these two numbers, so the interface is laid
// out for the picture that is drawn.
constexpr int kWidth = 1200, kHeight = 300;
// Distance between neighbours in the row. The five roots stand at x = 10.6, 5.3, 0, -5.3 and
// -10.6, which keeps the row centred on the camera at x = 0.
constexpr float kSpacing = 5.3f;

engine::VehicleCatalog catalog() {
    return engine::VehicleCatalog::load(std::string(MUDTRACK_CONTENT_DIR) + "/vehicles.toml");
}

// The engine and the catalog are made before the loop, so reading the file is not timed. Creating
// the root entity and destroying it are timed along with the build.
void buildModels(benchmark::State& state) {
    engine::Engine engine;
    const engine::VehicleCatalog vehicles = catalog();
    for (auto _ : state)
        for (const engine::VehicleDesign& design : vehicles.designs()) {
            engine::Entity& root = engine.createEntity(design.key);
            benchmark::DoNotOptimize(engine::VehicleModelBuilder::build(root, design));
            // Each model goes before the next is built, so the scene does not grow from one
            // iteration to the next and slow the later ones.
            engine.destroyNow(root);
        }
    // One iteration builds every design, so the rate is per vehicle. The 5 must follow the number
    // of designs in the catalog.
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(buildModels)->Unit(benchmark::kMicrosecond);

// Members are destroyed from the last to the first: the renderer goes before the window it was
// made from, and the interface before the engine it refers to.
struct Showroom {
    engine::Engine engine;
    engine::UiSystem ui{engine};
    // Optional, because the constructor body has to choose the video driver before a window can be
    // created.
    std::optional<engine::Window> window;
    std::optional<engine::Renderer> renderer;

    Showroom() {
        // SDL reads this variable when its video starts, so it must be set first. The last
        // argument replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window.emplace(engine::Window::create({"vehicle bench", kWidth, kHeight, false}));
        renderer.emplace(*window);
        ui.setScreenSize({kWidth, kHeight});
        engine.services().provide(ui);
        build();
    }

    void build() {
        engine::RenderSettings& settings = engine.activeScene().settings<engine::RenderSettings>();
        settings.ambientLight = {0.42f, 0.44f, 0.48f, 1};
        engine::Entity& ground = engine.createEntity("Ground");
        auto& floor = ground.addComponent<engine::MeshRenderer>();
        floor.setMesh(engine::Mesh::plane(200, 200));
        auto dirt = std::make_shared<engine::Material>("Dirt");
        dirt->setColor(engine::Material::kMainColor, {0.55f, 0.47f, 0.36f, 1});
        floor.setMaterial(dirt);
        engine::Entity& sun = engine.createEntity("Sun");
        sun.transform().setEulerAngles({50, 150, 0});
        sun.addComponent<engine::Light>().setIntensity(0.85f);

        const engine::VehicleCatalog vehicles = catalog();
        // The index is turned into a float before it is subtracted from 2: in unsigned arithmetic
        // 2 - 3 would wrap to a huge number.
        for (std::size_t i = 0; i < vehicles.designs().size(); ++i) {
            engine::Entity& root = engine.createEntity(vehicles.designs()[i].key);
            // The camera looks along -z, so its right is -x: the truck comes first from the left.
            root.transform().setPosition({(2 - static_cast<float>(i)) * kSpacing, 0, 0});
            root.transform().setEulerAngles({0, 55, 0});
            engine::VehicleModelBuilder::build(root, vehicles.designs()[i]);
        }
        engine::Entity& eye = engine.createEntity("Camera");
        eye.transform().setPosition({0, 6.5f, 24});
        // Yaw 180 turns the view towards -z, and the 13 degree pitch aims it at the row: from
        // height 6.5 and 24 away, the middle of the view passes about 1 above the ground at z = 0.
        eye.transform().setEulerAngles({13, 180, 0});
        auto& camera = eye.addComponent<engine::Camera>();
        camera.setFieldOfView(17);
        camera.setClearMode(engine::CameraClear::SolidColor);
        camera.setClearColor({0.62f, 0.74f, 0.86f, 1});
    }
};

void showroom(benchmark::State& state) {
    Showroom room;
    room.engine.step(1.0 / 60);
    room.renderer->draw(room.engine, room.ui);  // the first frame builds shaders and buffers
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        room.engine.step(1.0 / 60);
        room.renderer->draw(room.engine, room.ui);
        // Waits for the drawing to end inside the timed span; otherwise the sample could hold just
        // the time to hand the commands over. The swap stays outside it.
        room.renderer->finish();
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        room.window->swap();
    }
    // Puts only the middle sample in its place, without a full sort. With 30 frames that is index
    // 15, the sixteenth fastest. It needs at least one sample, which the fixed iteration count
    // gives.
    std::nth_element(millis.begin(), millis.begin() + static_cast<std::ptrdiff_t>(millis.size() / 2), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["tris"] = static_cast<double>(room.renderer->stats().triangles);
    state.counters["draws"] = room.renderer->stats().drawCalls;
    if (const char* folder = std::getenv("MUDTRACK_BENCH_SHOTS"))
        room.renderer->screenshot(std::string(folder) + "/vehicles.png");
}
BENCHMARK(showroom)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
