/*
 * Runs the level selection scene against prepared preferences and checks the ten level entries,
 * the panels and the keys written back. "EnvironmentType" picks the level set, and with it the key
 * that says how far the levels are unlocked and the key that holds the selected level. Each test
 * first boots to the main menu, then stores its values and enters the scene, since the grid is
 * worked out on entry. The last test covers the simpler Lock component on its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/lock.h"
#include "menus/selection_screens_manager.h"
#include "menus_fixture.h"
#include "platform/ui/toggle.h"

namespace {
// Ends in a slash, so an entry name such as "Level3" can be appended directly.
constexpr const char* kGrid = "Canvas/Panels/LevelSelectionPanel/Levels/";
constexpr int kLevels = 10;
}  // namespace

class LevelSelectionTest : public MenusFixture {
protected:
    void SetUp() override { toMainMenu(); }

    // For each entry: open (interactable, lock hidden) or not.
    std::vector<bool> open() {
        // Index 0 of the result is the entry "Level1", as the entries are named from 1. An entry
        // whose toggle and lock icon disagree fails here, so callers need to compare just one flag
        // per level.
        std::vector<bool> out;
        for (int i = 1; i <= kLevels; ++i) {
            const std::string entry = kGrid + std::string("Level") + std::to_string(i);
            const bool usable = at(entry).requireComponent<engine::Toggle>().interactable;
            EXPECT_EQ(usable, !shown(entry + "/Lock")) << entry;
            out.push_back(usable);
        }
        return out;
    }
    // last is a zero-based index and is itself open: openUpTo(3) opens four levels, "Level1" to
    // "Level4". Values beyond the grid stop at kLevels, and a negative one opens none.
    static std::vector<bool> openUpTo(int last) {
        std::vector<bool> out(kLevels, false);
        for (int i = 0; i <= last && i < kLevels; ++i) out[static_cast<std::size_t>(i)] = true;
        return out;
    }
    // Dereferences the search result unchecked, so a scene holding the manager must be loaded.
    game::SelectionScreensManager& screens() { return *engine.findObjectOfType<game::SelectionScreensManager>(); }
};

TEST_F(LevelSelectionTest, TheGridPublishesTheTotalsOpensUpToTheUnlockedIndexAndStartsFromTheFirstLevel) {
    // In the last row 25 unlocked levels exceed the grid, which then opens all ten and no more.
    const struct {
        int set;
        int unlocked;
        std::vector<bool> open;
        const char* selectedKey;
    } cases[] = {{0, 0, openUpTo(0), "SelectedLevel"},
                 {1, 3, openUpTo(3), "SelectedLevelNew"},
                 {2, 25, openUpTo(9), "SelectedLevelNew2"}};
    // Indexed by the set number, so the order must match sets 0, 1 and 2.
    const char* unlockedKeys[] = {"UnlockedLevelsCount", "UnlockedLevelsCountNew", "UnlockedLevelsTerrainCountNew"};
    for (const auto& c : cases) {
        prefs.setInt("EnvironmentType", c.set);
        prefs.setInt(unlockedKeys[c.set], c.unlocked);
        prefs.setInt(c.selectedKey, 44);  // far out of range, from an old save
        const std::size_t mark = logged.size();
        enter("LevelSelection");
        EXPECT_EQ(open(), c.open) << "set " << c.set;
        // The 44 is replaced by 0, the first level; the default of -1 rules out a key that was
        // merely removed.
        EXPECT_EQ(prefs.getInt(c.selectedKey, -1), 0) << "set " << c.set;
        // All three totals are written whichever set is chosen.
        for (const char* total : {"TotalLevels", "TotalLevelsNew", "TotalTerrainLevelsNew"}) EXPECT_EQ(prefs.getInt(total), kLevels);
        EXPECT_THAT(infoSince(mark), testing::IsSupersetOf({"totalLevels10", "Total New Levels are10", "Total New Terrain Levels are10"}));
    }
    // "EnvironmentType" is still 2 from the last pass, so the click stores into that set's key.
    // "Level3" is index 2.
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

    // The -4 is still stored, yet the single error expected below is about the set: with an
    // unknown set that count is not reported again.
    prefs.setInt("EnvironmentType", 3);
    // Moved forward so the error from the first half is not counted again.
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

TEST_F(LevelSelectionTest, FreeDriveNeedsFiveLevelsOfTheFirstWorldWhateverWorldWasChosen) {
    prefs.setInt("EnvironmentType", 2);
    prefs.setInt("UnlockedLevelsTerrainCountNew", 9);
    // The chosen world has 9 unlocked, so 4 would pass if its count were used. The refusal at 4
    // and the start at 5 pin both the key and the limit.
    for (int unlocked : {4, 5}) {
        prefs.setInt("UnlockedLevelsCount", unlocked);
        // Starts away from 0 so that the 0 checked after a successful start must have been
        // written.
        prefs.setInt("SelectedLevel", 3);
        enter("LevelSelection");
        click("Canvas/Panels/LevelSelectionPanel/GameModeButton");
        click("Canvas/Panels/GameModePanel/FreeModeButton");
        if (unlocked == 4) {
            EXPECT_TRUE(shown("Canvas/NoticeScreen"));
            EXPECT_EQ(scene(), "LevelSelection");
            // Escape closes the notice, so the next pass enters the scene with nothing on top.
            key("Escape");
            EXPECT_FALSE(shown("Canvas/NoticeScreen"));
        } else {
            EXPECT_EQ(scene(), "Loading");
            EXPECT_EQ(prefs.getInt("SelectedLevel", -1), 0);
            EXPECT_EQ(prefs.getString("SceneToLoad", ""), "GamePlay");
        }
    }
}

TEST_F(LevelSelectionTest, TheVehicleTogglesStoreOnlyTheOneTurnedOnAndThePanelLeadsToTheGarage) {
    enter("LevelSelection");
    click("Canvas/Panels/LevelSelectionPanel/VehicleButton");
    EXPECT_TRUE(shown("Canvas/Panels/CarSelectionPanel"));
    EXPECT_FALSE(shown("Canvas/Panels/LevelSelectionPanel"));
    ui.setToggle(at("Canvas/Panels/CarSelectionPanel/Car3"), true);
    EXPECT_EQ(prefs.getInt("SelectedVehicle"), 3);
    // Calls the handler directly for vehicle 1, whose toggle is off, so the stored 3 has to
    // survive.
    screens().carSelection(1);  // a toggle that is off stores nothing
    EXPECT_EQ(prefs.getInt("SelectedVehicle"), 3);
    EXPECT_FALSE(at("Canvas/Panels/CarSelectionPanel/Car0").requireComponent<engine::Toggle>().isOn()) << "one vehicle at a time";
    click("Canvas/Panels/CarSelectionPanel/GarageButton");
    EXPECT_EQ(prefs.getString("SceneToLoad", ""), "VehicleSelection");
}

TEST_F(LevelSelectionTest, ALockIsOpenOnceItsKeyHoldsAnythingButZero) {
    auto& lock = engine.createEntity("Item").addComponent<game::Lock>();
    lock.prefix = "P";
    lock.id = 3;
    // The component was added before prefix and id were set. Switching the entity off and on makes
    // the lock read its key again, now as "P3".
    lock.entity().setActive(false);
    // Placed after the switch-off, so only lines from the reactivation are compared.
    const std::size_t mark = logged.size();
    lock.entity().setActive(true);
    EXPECT_TRUE(lock.isLock);
    EXPECT_EQ(infoSince(mark), (std::vector<std::string>{"What is prefix: P", "what is unlocked: 0"}));
    lock.Purchased();
    EXPECT_EQ(prefs.getInt("P3"), 1);
    EXPECT_FALSE(lock.isLock);
    // The key is prefix and id alone, without the leading number that VehicleLockController puts
    // in front.
    EXPECT_FALSE(prefs.find("0P3"));
}
