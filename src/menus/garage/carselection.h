#pragma once
// The garage: one vehicle on show at a time, browsed with wrap-around, the coin balance, the select
// button that shows the price of a locked vehicle or "Select" for an owned one, the purchase and
// not-enough-coins dialogs, the rewarded video, and the way on to level selection or the drive.
#include <optional>
#include <string>

#include "frame/wallet.h"
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"
#include "platform/engine/transform.h"
#include "platform/ui/text.h"

namespace game {

class VehicleLockController;

class Carselection : public engine::SceneScript {
public:
    engine::Ref<engine::Entity> BlackOut;
    engine::Ref<engine::Text> TotalCoins;
    engine::Ref<engine::Entity> CoinsButton;
    engine::Ref<engine::Entity> levelSelection;
    engine::Ref<engine::Entity> GameSounds;
    engine::SceneList<engine::Ref<engine::Entity>> Vehicles;
    engine::SceneList<std::string> VehiclesName;
    int vehicleIndex = 0;
    engine::Ref<engine::Entity> SelectBtn;
    engine::Ref<engine::Entity> VehicleLockIcon;
    engine::Ref<engine::Entity> VehicleAssets;
    engine::Ref<engine::Entity> VehicleColors;
    engine::Ref<engine::Entity> AreYouSureDialog;
    engine::Ref<engine::Entity> NotEnoughCoinsDialog;
    engine::Ref<engine::Transform> CarTransform;

    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void describe(engine::Inspector& in) override;

    void UpdateCoins();
    void NextVehicle();
    void PrevVehicle();
    void ResetBus(int num);
    void SelectBusNum(int busNum);
    void SelectBus();
    void SelectBtnClick();
    void PlayClick();
    void BacktoMainClicked();
    void PurchaseHandler(int num);
    void YesClick();
    void NoClick();
    void OkClick();
    void ShowRewardedVideoAd();
    void Close();

    // The lock of the vehicle at `num` in Vehicles.
    VehicleLockController& lockOf(int num);
    // The balance as the garage shows it and spends it.
    int coins();

private:
    void refresh();
    void ResetBuss();
    void showCoins();

    int totalCoins = 0;
    std::optional<Wallet> wallet_;  // one for the garage's life, so a damaged balance is reported once
};

}  // namespace game
