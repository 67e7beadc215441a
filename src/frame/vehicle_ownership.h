#pragma once
// Which of the garage's vehicles the player owns, and so may drive: a free one (price 0) from the start,
// one for sale once its purchase key holds exactly 1. The garage's locks, the level selection's vehicle
// panel and the start of a level all ask here, so that a vehicle is never for sale in one place and free
// to take in another.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PrefsStore;
class VehicleCatalog;
}  // namespace engine

namespace game {

class VehicleOwnership {
public:
    // The garage's lock of vehicle n joins n, this prefix and this id into the purchase key.
    static constexpr std::string_view kKeyPrefix = "Vehicle";
    static constexpr int kKeyId = 0;

    // "2Vehicle0" for vehicle 2.
    static std::string purchaseKey(int vehicle);
    // Only exactly 1 counts, so that a damaged value keeps a vehicle for sale rather than giving it away.
    static bool bought(const engine::PrefsStore& prefs, const std::string& key);

    // `prices`: what each vehicle of the garage costs, in the garage's order.
    VehicleOwnership(const engine::PrefsStore& prefs, std::vector<int> prices);
    static VehicleOwnership of(const engine::PrefsStore& prefs, const engine::VehicleCatalog& catalog);

    // False for an index that is no vehicle of the garage.
    bool owns(int vehicle) const;
    // The last vehicle in the garage's order that the player owns; 0 when they own none.
    int lastOwned() const;
    int count() const { return static_cast<int>(prices_.size()); }
    int price(int vehicle) const { return prices_.at(static_cast<std::size_t>(vehicle)); }

private:
    const engine::PrefsStore& prefs_;
    std::vector<int> prices_;
};

}  // namespace game
