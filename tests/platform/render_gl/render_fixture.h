#pragma once
// A 640x360 window on the software renderer (no display needed), a renderer, and an engine with a UI
// system, for tests that build a small scene by hand and look at the pixels it draws. Skips the test when
// this machine cannot make an OpenGL 3.3 context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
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
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"

class RenderFixture : public ::testing::Test {
public:
    static constexpr int kWidth = 640, kHeight = 360;

protected:
    void SetUp() override {
        // Before SDL starts video: a real OpenGL context through EGL, with no display server at all.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window.emplace(engine::Window::create({"render test", kWidth, kHeight, false}));
            renderer = std::make_unique<engine::Renderer>(*window);
        } catch (const std::exception& error) {
            GTEST_SKIP() << "no OpenGL context on this machine: " << error.what();
        }
        engine.log().addSink([this](const engine::LogLine& line) {
            if (line.level != engine::LogLevel::Info) problems.push_back(line.text);
        });
        ui.setScreenSize({kWidth, kHeight});
        engine.services().provide(ui);
    }

    // Draws a frame and reads it back.
    engine::FramePixels frame() {
        renderer->draw(engine, ui, ads);
        return renderer->capture();
    }

    engine::RenderSettings& settings() { return engine.activeScene().settings<engine::RenderSettings>(); }

    // A camera at `position` looking along +z, with no ambient light, so that a surface facing a light
    // shining along +z shows exactly its colour.
    engine::Camera& camera(engine::Vec3 position = {0, 0, -5}) {
        engine::Entity& e = engine.createEntity("Camera");
        e.transform().setPosition(position);
        settings().ambientLight = engine::Color::black();
        return e.addComponent<engine::Camera>();
    }

    engine::Light& sun(engine::Vec3 eulerDegrees = {0, 0, 0}) {
        engine::Entity& e = engine.createEntity("Sun");
        e.transform().setEulerAngles(eulerDegrees);
        return e.addComponent<engine::Light>();
    }

    std::shared_ptr<engine::Material> material(engine::Color color, std::string name = "Paint") {
        auto m = std::make_shared<engine::Material>(std::move(name));
        m->setColor(engine::Material::kMainColor, color);
        return m;
    }

    engine::MeshRenderer& box(engine::Vec3 position, std::shared_ptr<engine::Material> paint, engine::Vec3 size = {2, 2, 2}) {
        engine::Entity& e = engine.createEntity("Box");
        e.transform().setPosition(position);
        auto& renderer = e.addComponent<engine::MeshRenderer>();
        renderer.setMesh(engine::Mesh::box(size));
        if (paint) renderer.setMaterial(std::move(paint));
        return renderer;
    }

    // A root canvas, made on first use; UI is laid out on a 1920x1080 reference, a third of it on screen.
    engine::Entity& canvas() {
        if (!canvas_) {
            canvas_ = &engine.createEntity("Canvas");
            canvas_->addComponent<engine::Canvas>();
        }
        return *canvas_;
    }

    engine::Entity& element(engine::RectPlacement placement, engine::Entity* parent = nullptr) {
        engine::Entity& e = engine.createEntity("Element", &(parent ? *parent : canvas()).transform());
        e.addComponent<engine::RectLayout>(placement);
        return e;
    }

    // Reference pixels to screen pixels: the frame is a third of 1920x1080.
    static constexpr float kScreenPerReference = 1.0f / 3;

    engine::Engine engine;
    engine::UiSystem ui{engine};
    engine::Entity* canvas_ = nullptr;
    engine::AdOverlay ads;
    std::optional<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::vector<std::string> problems;  // warnings and errors in the log
};

// Colours compared as bytes, the way they are stored in the frame.
inline ::testing::AssertionResult nearColor(engine::Color actual, engine::Color expected, float tolerance = 2.5f / 255) {
    float worst = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
                                         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}
