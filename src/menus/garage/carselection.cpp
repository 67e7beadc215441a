/*
 * Runs the garage: browsing vehicles, buying locked ones and starting play with an unlocked one.
 * `vehicleIndex` is the state the rest hangs on; after it changes, `ResetBuss` shows that vehicle
 * alone and `ResetBus` fits the button to its lock. The same button then either opens a purchase
 * dialog or stores the choice and leaves for the next scene. Coins are read back from the wallet
 * rather than counted here, so the label follows changes made elsewhere.
 */
#include "menus/garage/carselection.h"

#include "ads/ads_handler.h"
#include "frame/pref_keys.h"
#include "menus/garage/vehicle_lock_controller.h"
#include "menus/kit/script_message.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs_store.h"

namespace game {

namespace {

engine::PrefsStore& prefsOf(const engine::SceneScript& script) { return script.engine().services().get<engine::PrefsStore>(); }

}  // namespace

void Carselection::onEnable() { refresh(); }

void Carselection::onStart() { refresh(); }

// Reads the balance again each frame, so a reward or a purchase shows without anyone notifying
// this script.
void Carselection::onUpdate() { UpdateCoins(); }

void Carselection::describe(engine::Inspector& in) {
    in.field("BlackOut", BlackOut);
    in.field("TotalCoins", TotalCoins);
    in.readOnly("totalCoins", totalCoins);
    in.field("CoinsButton", CoinsButton);
    in.field("levelSelection", levelSelection);
    in.field("GameSounds", GameSounds);
    in.field("Vehicles", Vehicles);
    in.field("VehiclesName", VehiclesName);
    in.field("vehicleIndex", vehicleIndex);
    in.field("SelectBtn", SelectBtn);
    in.field("VehicleLockIcon", VehicleLockIcon);
    in.field("VehicleAssets", VehicleAssets);
    in.field("VehicleColors", VehicleColors);
    in.field("AreYouSureDialog", AreYouSureDialog);
    in.field("NotEnoughCoinsDialog", NotEnoughCoinsDialog);
    in.field("CarTransform", CarTransform);
    in.op("UpdateCoins", &Carselection::UpdateCoins);
    in.op("NextVehicle", &Carselection::NextVehicle);
    in.op("PrevVehicle", &Carselection::PrevVehicle);
    in.op("ResetBus", &Carselection::ResetBus);
    in.op("SelectBusNum", &Carselection::SelectBusNum);
    in.op("SelectBus", &Carselection::SelectBus);
    in.op("SelectBtnClick", &Carselection::SelectBtnClick);
    in.op("PlayClick", &Carselection::PlayClick);
    in.op("BacktoMainClicked", &Carselection::BacktoMainClicked);
    in.op("PurchaseHandler", &Carselection::PurchaseHandler);
    in.op("YesClick", &Carselection::YesClick);
    in.op("NoClick", &Carselection::NoClick);
    in.op("OkClick", &Carselection::OkClick);
    in.op("ShowRewardedVideoAd", &Carselection::ShowRewardedVideoAd);
    in.op("Close", &Carselection::Close);
}

// `num` must be a valid position in `Vehicles`, and that vehicle must carry a lock controller.
VehicleLockController& Carselection::lockOf(int num) { return Vehicles[num]->requireComponent<VehicleLockController>(); }

// Entering the garage, and coming back to it, starts on the vehicle last shown.
void Carselection::refresh() {
    showCoins();
    auto& prefs = prefsOf(*this);
    PrefKeys::SelectedVehicle.set(prefs, vehicleIndex);
    log().info("Selected vehicleIndex//////////" + std::to_string(PrefKeys::SelectedVehicle.get(prefs)));
    ResetBuss();
}

int Carselection::coins() {
    // Made on first use, when the engine's services can be reached, and kept for later reads.
    if (!wallet_) wallet_.emplace(prefsOf(*this), log());
    return wallet_->coins();
}

void Carselection::showCoins() {
    totalCoins = coins();
    TotalCoins->text = std::to_string(totalCoins);
}

void Carselection::UpdateCoins() { showCoins(); }

// Steps forward and wraps: with five vehicles, 4 is followed by 0. With an empty list `last` is
// -1, so index 0 falls through to the plain return.
void Carselection::NextVehicle() {
    const int last = Vehicles.size() - 1;
    if (vehicleIndex < last) {
        ++vehicleIndex;
    } else if (vehicleIndex == last) {
        vehicleIndex = 0;
        log().info("Seleced vehicle index is ......" + std::to_string(vehicleIndex));
    } else {
        return;
    }
    ResetBuss();
}

// The mirror of `NextVehicle`: 0 is followed by the last vehicle, and a negative index is left
// alone.
void Carselection::PrevVehicle() {
    if (vehicleIndex > 0) {
        --vehicleIndex;
    } else if (vehicleIndex == 0) {
        vehicleIndex = Vehicles.size() - 1;
    } else {
        return;
    }
    ResetBuss();
}

// The vehicle is activated before its lock is read, so the lock has refreshed itself from its key.
void Carselection::ResetBuss() {
    for (int i = 0; i < Vehicles.size(); ++i) Vehicles[i]->setActive(i == vehicleIndex);
    ResetBus(vehicleIndex);
}

// Relies on the order of the button's children: child 0 is shown only for a locked vehicle, and
// child 1 holds the text, either the price or "Select".
void Carselection::ResetBus(int num) {
    log().info("Inside reset buusssss check " + std::to_string(num));
    const VehicleLockController& lock = lockOf(num);
    engine::Transform& button = SelectBtn->transform();
    if (lock.islocked) {
        log().info("Inside reset buusssss if        check ");
        button.child(0).entity().setActive(true);
        button.child(1).entity().requireComponent<engine::Text>().text = std::to_string(lock.price);
        // Written only for a locked vehicle, so browsing on to an unlocked one leaves the last
        // locked number stored.
        PrefKeys::CurrentCar.set(prefsOf(*this), num);
        VehicleLockIcon->setActive(true);
    } else {
        log().info("Inside reset buusssss else        check ");
        button.child(0).entity().setActive(false);
        button.child(1).entity().requireComponent<engine::Text>().text = "Select";
        VehicleLockIcon->setActive(false);
    }
}

// Changes the stored choice alone; `vehicleIndex` and the vehicle on show stay as they are.
void Carselection::SelectBusNum(int busNum) { PrefKeys::SelectedVehicle.set(prefsOf(*this), busNum); }

void Carselection::SelectBus() {
    ScriptMessage::send(*GameSounds, "ButtonClick");
    ResetBuss();
}

// A locked vehicle ends in the purchase dialogs and is not stored by this press; an unlocked one
// is stored before `PlayClick` leaves the scene.
void Carselection::SelectBtnClick() {
    if (lockOf(vehicleIndex).islocked) {
        PurchaseHandler(vehicleIndex);
        return;
    }
    log().info("Vehicle index " + std::to_string(vehicleIndex));
    PrefKeys::SelectedVehicle.set(prefsOf(*this), vehicleIndex);
    PlayClick();
}

void Carselection::PlayClick() {
    auto& prefs = prefsOf(*this);
    // The destination is stored before the loading scene is requested. Any non-zero free mode goes
    // straight to play; zero goes by way of the level selection.
    PrefKeys::SceneToLoad.set(prefs, PrefKeys::FreeMode.get(prefs) != 0 ? "GamePlay" : "LevelSelection");
    engine().loadScene("Loading");
    log().info("Final Selected Vehicle is" + std::to_string(PrefKeys::SelectedVehicle.get(prefs)));
    AdsHandler::Instance->VelmoInterstitial();
}

void Carselection::BacktoMainClicked() { engine().loadScene("MainMenu"); }

// The balance is compared once, here; the label keeps current every frame while a dialog is open.
void Carselection::PurchaseHandler(int num) {
    totalCoins = coins();
    // Exactly enough is enough: 500 coins against a price of 500 opens the confirmation. Nothing
    // is spent until `YesClick`.
    if (totalCoins < lockOf(num).price) NotEnoughCoinsDialog->setActive(true);
    else AreYouSureDialog->setActive(true);
}

// Buys whichever vehicle `vehicleIndex` names at this moment. The balance and the lock are read
// again after the purchase, so label and button show its outcome.
void Carselection::YesClick() {
    lockOf(vehicleIndex).Purchase();
    AreYouSureDialog->setActive(false);
    showCoins();
    ResetBus(vehicleIndex);
}

void Carselection::NoClick() { AreYouSureDialog->setActive(false); }

void Carselection::OkClick() { NotEnoughCoinsDialog->setActive(false); }

// The reward comes later, between frames; the per-frame refresh shows it.
void Carselection::ShowRewardedVideoAd() {
    AdsHandler::Instance->ShowRewardedVideo();
    UpdateCoins();
}

// Deactivates its own entity last, after the sound and the blackout; enabling it again runs
// `refresh` through `onEnable`.
void Carselection::Close() {
    ScriptMessage::send(*GameSounds, "ButtonClick");
    BlackOut->setActive(true);
    entity().setActive(false);
}

}  // namespace game
