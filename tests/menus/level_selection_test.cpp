/*
 * Checks the level selection scene against the stored values it reads: which levels open, what is
 * stored when a level, free drive or a vehicle is picked, and which locks show. The tests start in
 * the main menu, write keys into prefs, then call enter, because the scene is expected to read
 * those keys as it loads. Results are read back from the store, the log, the current scene and the
 * toggles. The last test works on a single lock entity instead of the scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/vehicle_ownership.h"
#include "menus/level_select/lock.h"
#include "menus/level_select/selection_screens_manager.h"
#include "menus/main_menu/main_menu_button_handler.h"
#include "menus_fixture.h"
#include "platform/ui/icons.h"
#include "platform/ui/toggle.h"

namespace {
constexpr const char* kGrid = "Canvas/Panels/LevelSelectionPanel/Levels/";
constexpr int kLevels = 10;
}  // namespace

class LevelSelectionTest : public MenusFixture {
protected:
    // Boots before the test body runs, so what a test stores is seen by the next enter, not by
    // this first visit to the menu.
    void SetUp() override { toMainMenu(); }

    // For each entry: open (interactable, lock hidden) or not.
    std::vector<bool> open() {
        // Element 0 stands for Level1, since the entries are named from 1. The toggle and the lock
        // are checked against each other on the way, so a level that is usable but still wears its
        // lock fails whichever test calls this.
        std::vector<bool> out;
        for (int i = 1; i <= kLevels; ++i) {
            const std::string entry = kGrid + std::string("Level") + std::to_string(i);
            const bool usable = at(entry).requireComponent<engine::Toggle>().interactable;
            EXPECT_EQ(usable, !shown(entry + "/Lock")) << entry;
            out.push_back(usable);
        }
        return out;
    }
    // The index counts from 0 and is included: openUpTo(3) marks four levels, Level1 to Level4. An
    // index beyond the grid marks all ten, and a negative one marks none.
    static std::vector<bool> openUpTo(int last) {
        std::vector<bool> out(kLevels, false);
        for (int i = 0; i <= last && i < kLevels; ++i) out[static_cast<std::size_t>(i)] = true;
        return out;
    }
    // The lookup result is dereferenced unchecked, so call this only while a scene holding the
    // manager is loaded.
    game::SelectionScreensManager& screens() { return *engine.findObjectOfType<game::SelectionScreensManager>(); }
};

TEST_F(LevelSelectionTest, TheGridPublishesTheTotalsOpensUpToTheUnlockedIndexAndStartsFromTheFirstLevel) {
    // Each row is one level set with its own keys. The unlocked value is an index, not a count: 0
    // still opens one level and 3 opens four. In the last row 25 lies past the grid, so it opens
    // the ten that exist.
    const struct {
        int set;
        int unlocked;
        std::vector<bool> open;
        const char* selectedKey;
    } cases[] = {{0, 0, openUpTo(0), "SelectedLevel"},
                 {1, 3, openUpTo(3), "SelectedLevelNew"},
                 {2, 25, openUpTo(9), "SelectedLevelNew2"}};
    // Indexed by the set number, so the order must follow EnvironmentType.
    const char* unlockedKeys[] = {"UnlockedLevelsCount", "UnlockedLevelsCountNew", "UnlockedLevelsTerrainCountNew"};
    for (const auto& c : cases) {
        prefs.setInt("EnvironmentType", c.set);
        prefs.setInt(unlockedKeys[c.set], c.unlocked);
        prefs.setInt(c.selectedKey, 44);  // far out of range, from an old save
        const std::size_t mark = logged.size();
        enter("LevelSelection");
        EXPECT_EQ(open(), c.open) << "set " << c.set;
        EXPECT_EQ(prefs.getInt(c.selectedKey, -1), 0) << "set " << c.set;
        for (const char* total : {"TotalLevels", "TotalLevelsNew", "TotalTerrainLevelsNew"}) EXPECT_EQ(prefs.getInt(total), kLevels);
        EXPECT_THAT(infoSince(mark), testing::IsSupersetOf({"totalLevels10", "Total New Levels are10", "Total New Terrain Levels are10"}));
    }
    // The last row left set 2 chosen with its levels open, so the click stores under that set's
    // key. Level3 is stored as 2 because the index counts from 0.
    click(std::string(kGrid) + "Level3");
    EXPECT_EQ(prefs.getInt("SelectedLevelNew2"), 2);
}

TEST_F(LevelSelectionTest, DamagedStoredValuesLeaveAUsableGrid) {
    prefs.setInt("UnlockedLevelsCount", -4);
    std::size_t mark = logged.size();
    enter("LevelSelection");
    EXPECT_EQ(open(), openUpTo(0));
    EXPECT_EQ(errorsSince(mark),
              std::vector<std::string>{"the stored \"UnlockedLevelsCount\" is -4, below the first level; only the first level is open"});

    // The first set's count is still -4 here, yet the log since the new mark must hold only the
    // complaint about the set: with an unknown set the count is not reported.
    prefs.setInt("EnvironmentType", 3);
    mark = logged.size();
    enter("LevelSelection");
    EXPECT_EQ(prefs.getInt("TotalLevels"), kLevels);
    for (int i = 1; i <= kLevels; ++i)
        EXPECT_TRUE(shown(kGrid + std::string("Level") + std::to_string(i) + "/Lock")) << "a set the grid does not know opens nothing";
    EXPECT_FALSE(prefs.find("SelectedLevelNew"));
    EXPECT_EQ(errorsSince(mark), std::vector<std::string>{"the stored \"EnvironmentType\" 3 is none of 0, 1 and 2; no level is opened"});
    EXPECT_TRUE(click("Canvas/Panels/LevelSelectionPanel/BackButton")) << "the way back still works";
    EXPECT_EQ(scene(), "Loading");
}

TEST_F(LevelSelectionTest, FreeDriveStartsTheChosenWorldWithNoLevelFromItsFirstRecord) {
    const char* levelKeys[] = {"SelectedLevel", "SelectedLevelNew", "SelectedLevelNew2"};
    prefs.setInt("UnlockedLevelsCount", 5);
    for (int world = 0; world < 3; ++world) {
        SCOPED_TRACE(world);
        prefs.setInt("EnvironmentType", world);
        // Cleared on each pass so that the 1 read below comes from this pass's button.
        prefs.setInt("FreeMode", 0);
        enter("LevelSelection");
        ui.setToggle(at(kGrid + std::string("Level2")), true);  // a level picked before changing her mind
        click("Canvas/Panels/LevelSelectionPanel/GameModeButton");
        click("Canvas/Panels/GameModePanel/FreeModeButton");
        EXPECT_EQ(scene(), "Loading");
        EXPECT_EQ(prefs.getInt("FreeMode", -1), 1);
        EXPECT_EQ(prefs.getInt("EnvironmentType", -1), world) << "the world the player is in";
        EXPECT_EQ(prefs.getInt(levelKeys[world], -1), 0);
        EXPECT_EQ(prefs.getString("SceneToLoad", ""), "GamePlay");
    }
}

// The main menu's free-drive card and the level selection's free-drive button open together, at five done
// levels of the open country, whichever world is chosen.
TEST_F(LevelSelectionTest, FreeDriveOpensAtFiveOpenCountryLevelsInTheMainMenuAndTheLevelSelectionAlike) {
    // World 2 has nine levels unlocked throughout while only the first set's count varies, so a
    // gate that looked at the chosen world would open too early. The values 4 and 5 sit on either
    // side of the limit.
    prefs.setInt("EnvironmentType", 2);
    prefs.setInt("UnlockedLevelsTerrainCountNew", 9);
    for (int unlocked : {0, 3, 4, 5, 9}) {
        SCOPED_TRACE(unlocked);
        const bool opens = unlocked >= 5;
        prefs.setInt("UnlockedLevelsCount", unlocked);
        prefs.setInt("FreeMode", 0);

        enter("MainMenu");
        const std::string card = "Canvas/ModeSelectionScreen/ModePanel/FreeDriveButton";
        click("Canvas/MainMenuScreen/PlayButton");
        EXPECT_EQ(at(card).requireComponent<engine::Button>().interactable, opens);
        EXPECT_EQ(shown(card + "/Lock"), !opens);
        // Called directly, because a button that is not interactable would keep the press from
        // reaching the handler; the handler must refuse by itself.
        engine.findObjectOfType<game::MainMenuButtonHandler>()->FreemodeBtnPressed();
        EXPECT_EQ(prefs.getInt("FreeMode"), opens ? 1 : 0) << "the menu chooses free drive only once it is open";

        enter("LevelSelection");
        click("Canvas/Panels/LevelSelectionPanel/GameModeButton");
        click("Canvas/Panels/GameModePanel/FreeModeButton");
        EXPECT_EQ(scene(), opens ? "Loading" : "LevelSelection");
        if (!opens) {
            EXPECT_TRUE(shown("Canvas/NoticeScreen"));
            key("Escape");
            EXPECT_FALSE(shown("Canvas/NoticeScreen"));
        }
    }
}

TEST_F(LevelSelectionTest, TheVehicleTogglesStoreOnlyTheOneTurnedOnAndThePanelLeadsToTheGarage) {
    for (int bought : {1, 3}) prefs.setInt(game::VehicleOwnership::purchaseKey(bought), 1);
    enter("LevelSelection");
    click("Canvas/Panels/LevelSelectionPanel/VehicleButton");
    EXPECT_TRUE(shown("Canvas/Panels/CarSelectionPanel"));
    EXPECT_FALSE(shown("Canvas/Panels/LevelSelectionPanel"));
    ui.setToggle(at("Canvas/Panels/CarSelectionPanel/Car3"), true);
    EXPECT_EQ(prefs.getInt("SelectedVehicle"), 3);
    // Vehicle 1 is bought, so only its toggle being off can keep it from being stored.
    screens().carSelection(1);  // a toggle that is off stores nothing
    EXPECT_EQ(prefs.getInt("SelectedVehicle"), 3);
    EXPECT_FALSE(at("Canvas/Panels/CarSelectionPanel/Car0").requireComponent<engine::Toggle>().isOn()) << "one vehicle at a time";
    click("Canvas/Panels/CarSelectionPanel/GarageButton");
    EXPECT_EQ(prefs.getString("SceneToLoad", ""), "VehicleSelection");
}

// The shipped garage sells vehicles 1 to 4; the pickup is free.
TEST_F(LevelSelectionTest, VehiclesNotBoughtWearTheirLockAndCannotBeChosen) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> keys;  // purchase keys stored: vehicle, value
        int stored;                             // "SelectedVehicle"
        std::vector<bool> owned;
        int on;  // the card the panel starts on
    };
    // In the third row vehicle 4 is stored but not bought, so the panel falls back to 2, the
    // highest one owned. In the fourth the key of vehicle 3 holds 2; only 1 counts as bought, so
    // the panel starts on vehicle 0.
    const Case cases[] = {
        {"a fresh install", {}, 0, {true, false, false, false, false}, 0},
        {"two bought", {{2, 1}, {4, 1}}, 2, {true, false, true, false, true}, 2},
        {"a stolen choice shows the last owned", {{1, 1}, {2, 1}}, 4, {true, true, true, false, false}, 2},
        {"a damaged key buys nothing", {{3, 2}}, 3, {true, false, false, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The store carries over between rows, so earlier purchases are wiped first. Vehicle 0
        // gets a 0 as well and still counts as owned.
        for (int v = 0; v < 5; ++v) prefs.setInt(game::VehicleOwnership::purchaseKey(v), 0);
        for (auto [vehicle, value] : c.keys) prefs.setInt(game::VehicleOwnership::purchaseKey(vehicle), value);
        prefs.setInt("SelectedVehicle", c.stored);
        enter("LevelSelection");
        click("Canvas/Panels/LevelSelectionPanel/VehicleButton");
        for (int v = 0; v < 5; ++v) {
            SCOPED_TRACE(v);
            const std::string card = "Canvas/Panels/CarSelectionPanel/Car" + std::to_string(v);
            auto& toggle = at(card).requireComponent<engine::Toggle>();
            EXPECT_EQ(toggle.interactable, c.owned[v]);
            EXPECT_EQ(shown(card + "/Lock"), !c.owned[v]);
            EXPECT_EQ(toggle.isOn(), v == c.on);
            if (c.owned[v]) continue;
            EXPECT_EQ(text(card + "/Lock/Price"), std::string(engine::icons::kCoins) + " " + std::to_string(catalog.design(v).price));
            // Taken after the panel opened, so the comparison holds whether or not opening it
            // rewrote a choice that is not owned.
            const int before = prefs.getInt("SelectedVehicle");
            EXPECT_FALSE(ui.setToggle(at(card), true)) << "a locked card takes no press";
            toggle.setIsOnWithoutNotify(true);  // and were it on, its index is still refused
            screens().carSelection(v);
            toggle.setIsOnWithoutNotify(false);
            EXPECT_EQ(prefs.getInt("SelectedVehicle"), before);
        }
    }
}

TEST_F(LevelSelectionTest, ALockIsOpenOnceItsKeyHoldsAnythingButZero) {
    auto& lock = engine.createEntity("Item").addComponent<game::Lock>();
    lock.prefix = "P";
    lock.id = 3;
    // Switching the entity off and on makes the lock read its key with the prefix and id set
    // above; the mark in between keeps only the lines of that reading.
    lock.entity().setActive(false);
    const std::size_t mark = logged.size();
    lock.entity().setActive(true);
    EXPECT_TRUE(lock.isLock);
    EXPECT_EQ(infoSince(mark), (std::vector<std::string>{"What is prefix: P", "what is unlocked: 0"}));
    lock.Purchased();
    EXPECT_EQ(prefs.getInt("P3"), 1);
    EXPECT_FALSE(lock.isLock);
    // A key with a leading number, the form the garage's vehicle locks use, must not be written
    // here.
    EXPECT_FALSE(prefs.find("0P3"));
}
