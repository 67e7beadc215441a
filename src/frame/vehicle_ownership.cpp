/*
 * Answers ownership from a list of prices fixed at construction and from purchase keys read afresh
 * on each question, so a purchase counts from the next call.
 */
#include "frame/vehicle_ownership.h"

#include <utility>

#include "platform/prefs/prefs_store.h"
#include "platform/vehicle/vehicle_catalog.h"

namespace game {

std::string VehicleOwnership::purchaseKey(int vehicle) {
    return std::to_string(vehicle) + std::string(kKeyPrefix) + std::to_string(kKeyId);
}

bool VehicleOwnership::bought(const engine::PrefsStore& prefs, const std::string& key) { return prefs.getInt(key, 0) == 1; }

VehicleOwnership::VehicleOwnership(const engine::PrefsStore& prefs, std::vector<int> prices)
    : prefs_(prefs), prices_(std::move(prices)) {}

VehicleOwnership VehicleOwnership::of(const engine::PrefsStore& prefs, const engine::VehicleCatalog& catalog) {
    std::vector<int> prices;
    for (const auto& design : catalog.designs()) prices.push_back(design.price);
    return VehicleOwnership(prefs, std::move(prices));
}

bool VehicleOwnership::owns(int vehicle) const {
    // This comes before price, whose at() throws for an index outside the list.
    if (vehicle < 0 || vehicle >= count()) return false;
    return price(vehicle) == 0 || bought(prefs_, purchaseKey(vehicle));
}

int VehicleOwnership::lastOwned() const {
    // Vehicle 0 needs no test, as 0 is also the answer when nothing is owned or the list is empty.
    for (int vehicle = count() - 1; vehicle > 0; --vehicle)
        if (owns(vehicle)) return vehicle;
    return 0;
}

}  // namespace game
