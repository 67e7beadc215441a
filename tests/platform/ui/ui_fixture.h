#pragma once
// A root canvas on a 1920x1080 screen, a UiSystem provided to the engine, a MenuScript to bind handlers
// to, and the engine's error lines, for tests that build small interfaces by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_script.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine.log().addSink([this](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        });
        engine.services().provide(ui);
        canvas.addComponent<engine::Canvas>();
    }

    // An entity of `size` reference pixels centred `offset` from its parent's centre.
    engine::Entity& element(std::string name, engine::Vec2 offset, engine::Vec2 size, engine::Entity* parent = nullptr) {
        engine::Entity& e = engine.createEntity(std::move(name), &(parent ? *parent : canvas).transform());
        e.addComponent<engine::RectLayout>(engine::RectPlacement{{0.5f, 0.5f}, {0.5f, 0.5f}, offset, size});
        return e;
    }

    // A 200x80 button with a background image, clicking MenuScript.Choose(name).
    engine::Button& button(const std::string& name, engine::Vec2 offset = {}, engine::Entity* parent = nullptr) {
        engine::Entity& e = element(name, offset, {200, 80}, parent);
        e.addComponent<engine::Image>();
        auto& b = e.addComponent<engine::Button>();
        b.onClick.add(script, "Choose", engine::json::array({name}));
        return b;
    }

    engine::Vec2 centreOf(const engine::Entity& e) const { return ui.screenRect(e)->center(); }

    void clickAt(engine::Vec2 point) {
        ui.pointerDown(point);
        ui.pointerUp(point);
    }

    engine::Engine engine;
    engine::UiSystem ui{engine};
    engine::Entity& canvas = engine.createEntity("Canvas");
    MenuScript& script = engine.createEntity("Menu").addComponent<MenuScript>();
    std::vector<std::string> errors;
};
