/*
 * Rewrites the texts and rating bars for the garage's current vehicle on every update. It keeps no
 * copy of what it showed last, so a new vehicle or a changed balance appears at the next update
 * without any notice.
 */
#include "menus/garage/garage_vehicle_card.h"

#include "menus/garage/carselection.h"
#include "menus/garage/vehicle_lock_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void GarageVehicleCard::onUpdate() {
    // The garage reports a vehicle index outside its list itself; the card then keeps its last words.
    const int index = garage->vehicleIndex;
    if (index >= 0 && index < garage->Vehicles.size()) showVehicle(index);
}

void GarageVehicleCard::describe(engine::Inspector& in) {
    in.field("garage", garage);
    in.field("nameLabel", nameLabel);
    in.field("detailLabel", detailLabel);
    in.field("details", details);
    in.field("ratingBars", ratingBars);
    in.field("ratings", ratings);
    in.field("questionLabel", questionLabel);
    in.field("shortfallLabel", shortfallLabel);
}

void GarageVehicleCard::showVehicle(int index) {
    const std::string& name = garage->VehiclesName[index];
    nameLabel->text = name;
    detailLabel->text = details[index];
    // The ratings are one flat list: with three bars, vehicle 2 starts at 2 * 3 = 6 and its last
    // bar reads entry 8.
    for (int bar = 0; bar < ratingBars.size(); ++bar) ratingBars[bar]->setFillAmount(ratings[index * ratingBars.size() + bar]);
    const int price = garage->lockOf(index).price;
    const int coins = garage->coins();
    questionLabel->text = "Buy the " + name + " for " + std::to_string(price) + " coins?";
    // With a price of 3000 and 1200 coins held, the player is told that 1800 more are needed.
    shortfallLabel->text = "The " + name + " costs " + std::to_string(price) + " coins. You need " +
                           std::to_string(price - coins) + " more: win levels or watch a video.";
}

}  // namespace game
