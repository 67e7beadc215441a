#pragma once
// The lock of one garage vehicle: its price, whether it still has to be bought, and the preference key
// that remembers the purchase (jeepNumer, prefix and id joined: 2, "Vehicle", 0 give "2Vehicle0").
#include <string>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class VehicleLockController : public engine::SceneScript {
public:
    int price = 0;
    bool islocked = false;
    int totalCoins = 0;  // the balance left by the last purchase made here
    std::string prefix;
    int id = 0;
    int jeepNumer = 0;
    engine::Ref<engine::Entity> LockIcon;
    engine::Ref<engine::Entity> ItemPriceText;

    void onEnable() override;
    void onStart() override;
    void describe(engine::Inspector& in) override;

    // Opens the lock when the purchase key holds 1.
    void Unlock();
    // Takes the price from the balance and records the purchase, both in one commit; a balance short of the
    // price (the caller checks it first) buys nothing.
    void Purchase();

    std::string purchaseKey() const;

private:
    void hideLockIcon();
};

}  // namespace game
