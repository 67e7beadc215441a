/*
 * Keeps a vehicle's lock in step with the preferences store, which holds the coins and a bought
 * mark for the vehicle. Purchase writes that mark and Unlock reads it back when the component is
 * enabled or started, so a bought vehicle opens again in later runs.
 */
#include "menus/vehicle_lock_controller.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs_store.h"

namespace game {

void VehicleLockController::onEnable() { Unlock(); }

void VehicleLockController::onStart() { Unlock(); }

void VehicleLockController::describe(engine::Inspector& in) {
    in.field("price", price);
    in.field("islocked", islocked);
    in.field("totalCoins", totalCoins);
    in.field("prefix", prefix);
    in.field("id", id);
    in.field("jeepNumer", jeepNumer);
    in.field("LockIcon", LockIcon);
    in.field("ItemPriceText", ItemPriceText);
    in.op("Unlock", &VehicleLockController::Unlock);
    in.op("Purchase", &VehicleLockController::Purchase);
}

// With jeepNumer 2, prefix "Car" and id 3 this gives "2Car3". Purchase and Unlock share this key,
// so changing its form would make vehicles already bought look unsold.
std::string VehicleLockController::purchaseKey() const { return std::to_string(jeepNumer) + prefix + std::to_string(id); }

// Never locks: without the mark, islocked and the icon stay as they are.
void VehicleLockController::Unlock() {
    log().info("Cheking lock unlock......");
    // Only exactly 1 means bought, so a damaged value keeps the vehicle for sale rather than giving it away.
    if (engine().services().get<engine::PrefsStore>().getInt(purchaseKey(), 0) != 1) return;
    islocked = false;
    hideLockIcon();
}

void VehicleLockController::Purchase() {
    auto& prefs = engine().services().get<engine::PrefsStore>();
    const int coins = prefs.getInt("TotalCoins", 0);
    totalCoins = coins - price;
    prefs.setInt("TotalCoins", totalCoins);
    prefs.setInt(purchaseKey(), 1);
    log().info("Vehicle Lock Controller ... " + purchaseKey());
    islocked = false;
    hideLockIcon();
}

void VehicleLockController::hideLockIcon() {
    if (LockIcon) LockIcon->setActive(false);
}

}  // namespace game
