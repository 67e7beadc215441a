#pragma once
// The garage scene as the game builds it, from the shipped vehicles, entered from a booted splash scene
// (so that the ad facade and the sound controller are there) with a fresh in-memory store.
#include <string>

#include "frame/game_fixture.h"
#include "menus/garage/carselection.h"
#include "menus/garage/garage_scene.h"
#include "menus/garage/vehicle_lock_controller.h"
#include "platform/vehicle/vehicle_catalog.h"

class GarageFixture : public GameFixture {
protected:
    GarageFixture() {
        engine.services().provide(catalog);
        game::registerGarageScene(engine);
    }

    // (Re)loads the garage and runs its first frame.
    game::Carselection& enterGarage() {
        if (!booted_) {
            boot();
            frames(1);
            booted_ = true;
        }
        engine.loadScene("VehicleSelection");
        frames(2);
        return *engine.findObjectOfType<game::Carselection>();
    }

    std::string selectCaption(const game::Carselection& garage) const {
        return garage.SelectBtn->transform().child(1).entity().requireComponent<engine::Text>().text;
    }
    bool priceMarkShown(const game::Carselection& garage) const {
        return garage.SelectBtn->transform().child(0).entity().activeSelf();
    }
    int shownVehicles(const game::Carselection& garage) const {
        int shown = 0;
        for (const auto& vehicle : garage.Vehicles) shown += vehicle->activeSelf() ? 1 : 0;
        return shown;
    }

    engine::VehicleCatalog catalog = engine::VehicleCatalog::load(std::string(MUDTRACK_CONTENT_DIR) + "/vehicles.toml");

private:
    bool booted_ = false;
};
