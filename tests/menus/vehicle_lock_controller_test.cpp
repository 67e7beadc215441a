/*
 * Checks how a vehicle lock reads its stored key when shown, and how a purchase spends coins and
 * opens it. The usual order is lock to build an inactive vehicle, show to activate it and run a
 * step, then coins into the store and Purchase. The key alone ties a lock to its purchase, so
 * locks that build the same key share it.
 */
#include "menus/garage/vehicle_lock_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/prefs/memory_prefs_store.h"

namespace {

using game::VehicleLockController;

// Locks on entities of a bare scene, over an in-memory store.
class VehicleLockControllerTest : public ::testing::Test {
protected:
    VehicleLockControllerTest() {
        engine.log().addSink([this](const engine::LogLine& line) { lines.push_back(line.text); });
        engine.services().provide<engine::PrefsStore>(prefs);
        engine.scenes().add("Bare", [](engine::Scene&) {});
        engine.scenes().boot("Bare");
    }

    // A locked vehicle whose key is jeepNumer, "Vehicle", id; it stays inactive until shown.
    VehicleLockController& lock(int jeepNumer, int id, int price, bool withIcon = true) {
        engine::Entity& vehicle = engine.createEntity("Vehicle" + std::to_string(jeepNumer));
        // Made inactive before the component is added, so the lock does not read a key built from
        // fields that are not filled in yet.
        vehicle.setActive(false);
        auto& controller = vehicle.addComponent<VehicleLockController>();
        controller.price = price;
        controller.islocked = true;
        controller.prefix = "Vehicle";
        controller.id = id;
        controller.jeepNumer = jeepNumer;
        if (withIcon) controller.LockIcon = engine.createEntity("LockIcon");
        return controller;
    }
    void show(VehicleLockController& controller) {
        controller.entity().setActive(true);
        engine.step(0.1);
    }

    engine::Engine engine;
    engine::MemoryPrefsStore prefs;
    std::vector<std::string> lines;
};

TEST_F(VehicleLockControllerTest, OnlyAStoredOneOpensTheLockWhenTheVehicleIsShown) {
    struct Case {
        int stored;  // -1000: absent
        bool opens;
    };
    // The absent row comes first because the key, once written, stays in the store for the later
    // rows.
    for (Case c : {Case{-1000, false}, {0, false}, {2, false}, {-1, false}, {1, true}}) {
        VehicleLockController& controller = lock(2, 5, 3000);
        if (c.stored != -1000) prefs.setInt("2Vehicle5", c.stored);
        show(controller);
        EXPECT_EQ(controller.islocked, !c.opens) << c.stored;
        EXPECT_EQ(controller.LockIcon->activeSelf(), !c.opens) << c.stored;
        // The next row builds the same vehicle again under the same name and key.
        engine.destroyNow(controller.entity());
    }
}

TEST_F(VehicleLockControllerTest, BuyingWithTheExactPriceLeavesNothingAndRemembersThePurchase) {
    VehicleLockController& controller = lock(2, 5, 3000);
    show(controller);
    // Stored after the vehicle was shown, so Purchase has to read the balance itself rather than
    // use one from activation.
    prefs.setInt("TotalCoins", 3000);
    controller.Purchase();
    EXPECT_EQ(prefs.getInt("TotalCoins"), 0);
    EXPECT_EQ(controller.totalCoins, 0);
    EXPECT_EQ(prefs.getInt("2Vehicle5"), 1);
    EXPECT_FALSE(controller.islocked);
    EXPECT_FALSE(controller.LockIcon->activeSelf());
    EXPECT_EQ(lines.back(), "Vehicle Lock Controller ... 2Vehicle5");
}

// Coins short of the price buy nothing: neither the debit nor the vehicle is written.
TEST_F(VehicleLockControllerTest, APurchaseBeyondTheBalanceTakesNothingAndStaysLocked) {
    VehicleLockController& controller = lock(2, 5, 3000);
    show(controller);
    prefs.setInt("TotalCoins", 2999);
    controller.Purchase();
    EXPECT_EQ(prefs.getInt("TotalCoins"), 2999);
    // Even a refused purchase brings this field up to date with the store.
    EXPECT_EQ(controller.totalCoins, 2999);
    EXPECT_EQ(prefs.find("2Vehicle5"), std::nullopt);
    EXPECT_TRUE(controller.islocked);
    EXPECT_TRUE(controller.LockIcon->activeSelf());
}

TEST_F(VehicleLockControllerTest, LocksThatMakeTheSameKeyOpenTogether) {
    // 1, "Vehicle", 12 and 11, "Vehicle", 2 would differ; these two agree on "3Vehicle0".
    VehicleLockController& bought = lock(3, 0, 500, false);
    // The twin costs 800, which the 500 coins could not pay; it opens by the shared key alone,
    // without a further debit.
    VehicleLockController& twin = lock(3, 0, 800);
    show(bought);
    prefs.setInt("TotalCoins", 500);
    // This lock was built without an icon, so buying must also work with LockIcon unset.
    bought.Purchase();
    EXPECT_TRUE(twin.islocked) << "a hidden vehicle reads its key when shown";
    show(twin);
    EXPECT_FALSE(twin.islocked);
    EXPECT_EQ(prefs.getInt("TotalCoins"), 0);
}

TEST_F(VehicleLockControllerTest, TheKeyJoinsTheThreePartsInDecimal) {
    // The minus sign is kept, and nothing is padded or put between the parts.
    EXPECT_EQ(lock(-4, 17, 0).purchaseKey(), "-4Vehicle17");
    EXPECT_EQ(lock(0, 0, 0).purchaseKey(), "0Vehicle0");
}

}  // namespace
