/*
 * Plays through the garage as its buttons do: entering with a stored vehicle, browsing, buying,
 * choosing and leaving. The tests set the preference store, call the garage's handlers and then
 * read back the store, the captions, the dialogs and the log. Browsing moves only the garage's own
 * index, while the stored choice changes on entry or when an owned vehicle is selected. Buying
 * runs through a confirmation dialog, and going on first names the next scene in the store and
 * then passes through the loading scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/vehicle_ownership.h"
#include "menus/garage/garage_vehicle_card.h"
#include "menus/garage_fixture.h"

namespace {

using game::Carselection;
using testing::HasSubstr;

class GarageTest : public GarageFixture {
protected:
    // Matches whole lines, from index `since` to the end of the log. Callers take the log's size
    // before the action they test, so an equal line from earlier cannot satisfy the check.
    bool loggedSince(std::size_t since, const std::string& text) const {
        return std::any_of(logged.begin() + static_cast<long>(since), logged.end(),
                           [&](const engine::LogLine& line) { return line.text == text; });
    }
};

TEST_F(GarageTest, EnteringShowsTheStoredVehicleAloneAndStoresItEvenWhenLocked) {
    // Vehicle 3 has not been bought here, so entry has to show its price and lock and still store
    // it as the current car.
    prefs.setInt("SelectedVehicle", 3);
    Carselection& garage = enterGarage();
    EXPECT_EQ(garage.vehicleIndex, 3);
    EXPECT_EQ(prefs.getInt("SelectedVehicle"), 3);
    EXPECT_EQ(shownVehicles(garage), 1);
    EXPECT_TRUE(garage.Vehicles[3]->activeSelf());
    EXPECT_EQ(selectCaption(garage), "8000");
    EXPECT_TRUE(priceMarkShown(garage));
    EXPECT_TRUE(garage.VehicleLockIcon->activeSelf());
    EXPECT_EQ(prefs.getInt("CurrentCar", -1), 3);
}

TEST_F(GarageTest, AStoredVehicleOutsideTheGarageIsReportedAndTheFirstOneShown) {
    // With vehicles 0 to 4 in the garage, 5 is the first index past the end; 99 and -7 lie far out
    // on either side.
    for (int stored : {99, -7, 5}) {
        prefs.setInt("SelectedVehicle", stored);
        // Taken before entering, since the report is logged while the garage loads.
        const std::size_t mark = logged.size();
        Carselection& garage = enterGarage();
        EXPECT_EQ(garage.vehicleIndex, 0) << stored;
        EXPECT_EQ(prefs.getInt("SelectedVehicle"), 0) << stored;
        EXPECT_EQ(selectCaption(garage), "Select") << stored;
        EXPECT_TRUE(loggedSince(mark, "Garage: the stored \"SelectedVehicle\" " + std::to_string(stored) +
                                     " is no vehicle of the garage (0 to 4); showing vehicle 0"))
            << stored;
        // The garage stays usable.
        garage.NextVehicle();
        EXPECT_EQ(garage.vehicleIndex, 1);
    }
}

TEST_F(GarageTest, BrowsingWrapsBothWaysAndLeavesTheStoredChoiceAlone) {
    Carselection& garage = enterGarage();
    struct Step {
        bool next;
        int expected;
    };
    // Starting at 0, the steps wrap backwards to 4, go on to 3, return to 4, wrap forwards to 0,
    // and finish with 1 and back to 0.
    for (Step step : {Step{false, 4}, {false, 3}, {true, 4}, {true, 0}, {true, 1}, {false, 0}}) {
        if (step.next) garage.NextVehicle();
        else garage.PrevVehicle();
        EXPECT_EQ(garage.vehicleIndex, step.expected);
        EXPECT_EQ(shownVehicles(garage), 1);
        EXPECT_TRUE(garage.Vehicles[step.expected]->activeSelf());
        EXPECT_EQ(selectCaption(garage), step.expected == 0 ? "Select" : std::to_string(catalog.design(step.expected).price));
    }
    EXPECT_EQ(prefs.getInt("SelectedVehicle"), 0);
    const std::size_t mark = logged.size();
    // Placing the index on the last vehicle makes a single step wrap; the logged index must be the
    // one after the wrap. The text is compared letter for letter, spelling included.
    garage.vehicleIndex = 4;
    garage.NextVehicle();
    EXPECT_TRUE(loggedSince(mark, "Seleced vehicle index is ......0"));
}

TEST_F(GarageTest, BrowsingFromAnIndexOutsideTheListDoesNothing) {
    Carselection& garage = enterGarage();
    // 7 lies past the end and -1 before the start. The index must stay as it is, neither wrapped
    // nor clamped, and vehicle 0 stays on show.
    garage.vehicleIndex = 7;
    garage.NextVehicle();
    EXPECT_EQ(garage.vehicleIndex, 7);
    garage.vehicleIndex = -1;
    garage.PrevVehicle();
    EXPECT_EQ(garage.vehicleIndex, -1);
    EXPECT_TRUE(garage.Vehicles[0]->activeSelf());
}

TEST_F(GarageTest, WithOneVehicleBothWaysStayOnIt) {
    Carselection& garage = enterGarage();
    // In a list of one, the next and the previous vehicle are both index 0, and the step still
    // logs its selection.
    garage.Vehicles.items().resize(1);
    const std::size_t mark = logged.size();
    garage.NextVehicle();
    EXPECT_EQ(garage.vehicleIndex, 0);
    EXPECT_TRUE(loggedSince(mark, "Seleced vehicle index is ......0"));
    garage.PrevVehicle();
    EXPECT_EQ(garage.vehicleIndex, 0);
}

TEST_F(GarageTest, TheBalanceDecidesWhichDialogTheSelectButtonOpens) {
    struct Case {
        int coins;
        bool confirmation;
    };
    // Against a price of 1000, a balance of 999 is one coin short and 1000 is just enough. Each
    // case loads the garage again, so a dialog opened by the case before does not carry over.
    for (Case c : {Case{999, false}, {1000, true}, {1500, true}, {-20, false}}) {
        Carselection& garage = enterGarage();
        garage.lockOf(1).price = 1000;
        garage.NextVehicle();
        prefs.setInt("TotalCoins", c.coins);
        garage.SelectBtnClick();
        EXPECT_EQ(garage.AreYouSureDialog->activeSelf(), c.confirmation) << c.coins;
        EXPECT_EQ(garage.NotEnoughCoinsDialog->activeSelf(), !c.confirmation) << c.coins;
        EXPECT_EQ(prefs.getInt("TotalCoins"), c.coins) << "opening a dialog takes nothing";
        EXPECT_EQ(engine.activeScene().name(), "VehicleSelection");
    }
}

TEST_F(GarageTest, BuyingTakesThePriceUnlocksAndASecondPressGoesOn) {
    Carselection& garage = enterGarage();
    garage.lockOf(1).price = 1000;
    garage.NextVehicle();
    // The balance equals the price, so the purchase has to leave exactly 0.
    prefs.setInt("TotalCoins", 1000);
    garage.SelectBtnClick();
    garage.YesClick();
    EXPECT_EQ(prefs.getInt("TotalCoins"), 0);
    EXPECT_EQ(prefs.getInt("1Vehicle0"), 1);
    EXPECT_EQ(garage.TotalCoins->text, "0");
    EXPECT_EQ(selectCaption(garage), "Select");
    EXPECT_FALSE(priceMarkShown(garage));
    EXPECT_FALSE(garage.VehicleLockIcon->activeSelf());
    EXPECT_FALSE(garage.AreYouSureDialog->activeSelf());
    EXPECT_EQ(garage.vehicleIndex, 1);
    EXPECT_EQ(prefs.getInt("SelectedVehicle"), 0) << "buying does not choose";

    // The vehicle is now owned, so the same button stores the choice and names the next scene
    // instead of opening a dialog. The scene itself changes with the following frame.
    garage.SelectBtnClick();
    EXPECT_EQ(prefs.getInt("SelectedVehicle"), 1);
    EXPECT_EQ(prefs.getString("SceneToLoad", ""), "LevelSelection");
    frames(1);
    EXPECT_EQ(scene(), "Loading");
}

// A damaged balance below zero reads 0 in the garage as in the main menu, to show and to spend, and is
// reported once however often the garage reads it.
TEST_F(GarageTest, ABalanceBelowZeroReadsZeroToShowAndToSpendWithOneLine) {
    prefs.setInt("TotalCoins", -500);
    Carselection& garage = enterGarage();
    garage.NextVehicle();  // the hatch, for 2000
    // Several frames pass because the label reads the balance on every one, and the error must
    // still appear only once.
    frames(10);
    EXPECT_EQ(garage.TotalCoins->text, "0");
    garage.SelectBtnClick();
    EXPECT_TRUE(garage.NotEnoughCoinsDialog->activeSelf());
    frames(1);
    // The shortfall counts from 0: 2000 - 0 = 2000, where the raw balance would give 2500.
    EXPECT_THAT(engine.findObjectOfType<game::GarageVehicleCard>()->shortfallLabel->text, HasSubstr("You need 2000 more"));
    EXPECT_EQ(errorsSince(0), std::vector<std::string>{"the stored \"TotalCoins\" is -500; the balance reads 0"});
    EXPECT_EQ(prefs.getInt("TotalCoins"), -500) << "the store keeps it until the balance changes";

    garage.OkClick();
    garage.lockOf(1).price = 0;  // an option given away: taking it spends from 0, not from the debt
    garage.SelectBtnClick();
    garage.YesClick();
    EXPECT_EQ(prefs.getInt("TotalCoins"), 0);
}

// The garage's locks follow the same ownership as the level selection and the levels, over all five.
TEST_F(GarageTest, EachVehicleIsLockedExactlyWhenThePlayerDoesNotOwnIt) {
    // Only a stored 1 counts as bought; 2 leaves a vehicle locked just as 0 does.
    for (int value : {0, 1, 2}) {
        SCOPED_TRACE(value);
        // The odd vehicles, 1 and 3, get the value under test and the even ones 0. With value 1
        // the player owns 0, 1 and 3, vehicle 0 being owned without a purchase.
        for (int v = 0; v < 5; ++v) prefs.setInt(game::VehicleOwnership::purchaseKey(v), v % 2 ? value : 0);
        Carselection& garage = enterGarage();
        const auto owned = game::VehicleOwnership::of(prefs, catalog);
        for (int v = 0; v < 5; ++v) {
            // Setting the index by hand skips the browsing, so SelectBus has to bring the caption
            // in line with it.
            garage.vehicleIndex = v;
            garage.SelectBus();
            EXPECT_EQ(garage.lockOf(v).islocked, !owned.owns(v)) << v;
            EXPECT_EQ(selectCaption(garage), owned.owns(v) ? "Select" : std::to_string(catalog.design(v).price)) << v;
            EXPECT_EQ(owned.owns(v), v == 0 || (v % 2 == 1 && value == 1)) << v;
        }
    }
}

TEST_F(GarageTest, ClosingADialogLeavesEverythingAsItWas) {
    Carselection& garage = enterGarage();
    garage.NextVehicle();
    // 5000 covers the price of 2000 and opens the confirmation; the 10 set further down opens the
    // other dialog, so both ways of closing are tried.
    prefs.setInt("TotalCoins", 5000);
    garage.SelectBtnClick();
    garage.NoClick();
    prefs.setInt("TotalCoins", 10);
    garage.SelectBtnClick();
    garage.OkClick();
    EXPECT_FALSE(garage.AreYouSureDialog->activeSelf());
    EXPECT_FALSE(garage.NotEnoughCoinsDialog->activeSelf());
    EXPECT_EQ(prefs.getInt("TotalCoins"), 10);
    EXPECT_NE(prefs.getInt("1Vehicle0"), 1);
    EXPECT_EQ(selectCaption(garage), "2000");
}

TEST_F(GarageTest, GoingOnPicksTheNextSceneByTheMode) {
    struct Case {
        int freeMode;  // -1: absent
        const char* next;
    };
    for (Case c : {Case{-1, "LevelSelection"}, {0, "LevelSelection"}, {1, "GamePlay"}, {2, "GamePlay"}}) {
        // The absent case has to come first: once a later case writes the key, it stays in the
        // store for the rest of the loop.
        if (c.freeMode >= 0) prefs.setInt("FreeMode", c.freeMode);
        Carselection& garage = enterGarage();
        garage.PlayClick();
        EXPECT_EQ(prefs.getString("SceneToLoad", ""), c.next) << c.freeMode;
        frames(1);
        EXPECT_EQ(scene(), "Loading");
    }
}

TEST_F(GarageTest, TheLabelFollowsTheBalanceEveryFrame) {
    Carselection& garage = enterGarage();
    // The store is changed behind the garage's back, with no handler called, so only the per-frame
    // refresh can update the label.
    prefs.setInt("TotalCoins", 1234);
    frames(1);
    EXPECT_EQ(garage.TotalCoins->text, "1234");
}

TEST_F(GarageTest, CloseCoversTheScreenAndStopsTheGarage) {
    Carselection& garage = enterGarage();
    const std::size_t mark = logged.size();
    garage.Close();
    EXPECT_TRUE(garage.BlackOut->activeSelf());
    // The garage's entity is switched off, not destroyed, so the reference can still be read here.
    EXPECT_FALSE(garage.entity().activeSelf());
    EXPECT_EQ(errorsSince(mark), std::vector<std::string>{});
}

}  // namespace
