#pragma once
// The driving scene as the game builds it, from the shipped levels and vehicles, booted into the main menu
// so that a test loads the level it wants as the menus would.
#include <string>
#include <utility>

#include "frame/game_fixture.h"
#include "gameplay/content/level_content.h"
#include "gameplay/gameplay_scene.h"
#include "gameplay/vehicle_package_parts.h"
#include "gameplay/world_parts.h"
#include "platform/vehicle/vehicle_catalog.h"

class ShippedSceneFixture : public GameFixture {
protected:
    ShippedSceneFixture() {
        engine.services().provide(content);
        game::GameplaySceneParts parts;
        game::addWorldParts(parts, content);
        game::addVehiclePackageParts(parts, vehicles);
        game::registerGameplayScene(engine, std::move(parts));
        boot();
        advance(2);  // into the main menu
    }

    game::LevelContent content = game::LevelContent::load(MUDTRACK_CONTENT_DIR);
    engine::VehicleCatalog vehicles = engine::VehicleCatalog::load(std::string(MUDTRACK_CONTENT_DIR) + "/vehicles.toml");
};
