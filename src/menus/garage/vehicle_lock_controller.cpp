/*
 * Opens a vehicle's lock, either because the preferences already record the purchase or because
 * the player pays now. Both paths end by clearing islocked and hiding the icon, and both use
 * purchaseKey, so a change to the key's form would lose earlier purchases.
 */
#include "menus/garage/vehicle_lock_controller.h"

#include "frame/vehicle_ownership.h"
#include "frame/wallet.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs_store.h"

namespace game {

// Checked on enable as well as on start, so a vehicle switched on again picks up a purchase
// recorded meanwhile.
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

std::string VehicleLockController::purchaseKey() const { return std::to_string(jeepNumer) + prefix + std::to_string(id); }

// This only ever opens: when no purchase is recorded, islocked and the icon stay as they were set.
void VehicleLockController::Unlock() {
    log().info("Cheking lock unlock......");
    if (!VehicleOwnership::bought(engine().services().get<engine::PrefsStore>(), purchaseKey())) return;
    islocked = false;
    hideLockIcon();
}

void VehicleLockController::Purchase() {
    auto& prefs = engine().services().get<engine::PrefsStore>();
    Wallet wallet(prefs, log());
    // Set inside the batch and read after it, to tell whether the wallet could pay.
    bool paid = false;
    // The debit and the vehicle are one commit: a save never holds the one without the other.
    prefs.batch([&](engine::PrefsWrites& writes) {
        paid = wallet.spend(writes, price);
        if (paid) writes.setInt(purchaseKey(), 1);
    });
    totalCoins = wallet.coins();
    if (!paid) {
        log().error("Vehicle Lock Controller ... " + purchaseKey() + " costs " + std::to_string(price) +
                    ", more than the " + std::to_string(totalCoins) + " coins held; it stays locked");
        return;
    }
    log().info("Vehicle Lock Controller ... " + purchaseKey());
    islocked = false;
    hideLockIcon();
}

void VehicleLockController::hideLockIcon() {
    // The icon is optional; a lock without one still opens.
    if (LockIcon) LockIcon->setActive(false);
}

}  // namespace game
