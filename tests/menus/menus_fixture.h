#pragma once
// The game's scenes with the real menus (on a plain background: no worlds) and the shipped vehicles,
// booted through the splash into the main menu, with a fresh store unless a test fills it first.
#include <string>
#include <vector>

#include "frame/game_fixture.h"
#include "menus/menu_scenes.h"
#include "platform/engine/entity_paths.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_catalog.h"

class MenusFixture : public GameFixture {
protected:
    MenusFixture() {
        engine.services().provide(device.qualityLevels);
        engine.services().provide(catalog);
        game::registerMenuScenes(engine, {});
    }

    // Boots and runs the main menu's first frame.
    void toMainMenu() {
        boot();
        advance(1.25);  // the splash hands over after 1 s from its first frame, and the menu's first frame follows
        ASSERT_EQ(scene(), "MainMenu");
    }
    // Straight into a scene, as the loading scene lets one in, and through its first frame.
    void enter(const std::string& name) {
        engine.scenes().load(name);
        frames(2);
        ASSERT_EQ(scene(), name);
    }

    engine::Entity& at(const std::string& path) {
        engine::Entity* found = engine::EntityPaths::find(engine, path);
        if (!found) throw std::runtime_error("nothing at " + path);
        return *found;
    }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    std::string text(const std::string& path) { return at(path).requireComponent<engine::Text>().text; }
    // A click as the pointer or the driver makes it, then the frame that follows.
    bool click(const std::string& path) {
        bool clicked = ui.click(at(path));
        frames(1);
        return clicked;
    }
    // A key tapped as the window or the driver taps it: down for one frame, its button clicked.
    void key(const std::string& name) {
        engine.input().tap(name);
        ui.beginFrame();
        engine.step(kDt);
        if (engine.input().keyDown(name)) ui.pressKey(name);
        frames(1);
    }
    std::string focusedName() const { return ui.focused() ? ui.focused()->entity().name() : "none"; }
    double timeScale() { return engine.clock().timeScale(); }
    // The shipped vehicles, whose prices the menus' locks follow.
    engine::VehicleCatalog catalog = engine::VehicleCatalog::load(std::string(MUDTRACK_CONTENT_DIR) + "/vehicles.toml");
};
