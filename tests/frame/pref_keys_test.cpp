// The preference keys as saves hold them: each name, its type and the value read while it is absent, and
// which keys each level set keeps its progress under.
#include "frame/pref_keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>

#include "frame/level_set_keys.h"
#include "platform/prefs/memory_prefs_store.h"

using game::LevelSetKeys;
using game::PrefKey;
using game::PrefKeys;

namespace {

// Pins the names, types and defaults of the preference keys, so that existing saves go on being
// read. The tables spell out each name as plain text, and the tests compare it with the key
// object, then write through the key and read the store directly under that name. A second table
// does the same for the three keys each level set uses, and checks the lookup from a set's number
// to its keys, in range and out of it.
struct IntKeyCase {
    const PrefKey<int>& key;
    const char* name;  // as on disk
    int absent;
};

// Names and defaults are written out by hand on purpose: taken from the keys, they would change
// along with them and the test would still pass. A new int key needs a row here to be covered.
// Most read 0 while absent; the sound switches and the quality read 1, the volumes and the
// steering 100.
const IntKeyCase kIntKeys[] = {
    {PrefKeys::TotalCoins, "TotalCoins", 0},
    {PrefKeys::SelectedVehicle, "SelectedVehicle", 0},
    {PrefKeys::CurrentCar, "CurrentCar", 0},
    {PrefKeys::EnvironmentType, "EnvironmentType", 0},
    {PrefKeys::SelectedLevel, "SelectedLevel", 0},
    {PrefKeys::SelectedLevelNew, "SelectedLevelNew", 0},
    {PrefKeys::SelectedLevelNew2, "SelectedLevelNew2", 0},
    {PrefKeys::UnlockedLevelsCount, "UnlockedLevelsCount", 0},
    {PrefKeys::UnlockedLevelsCountNew, "UnlockedLevelsCountNew", 0},
    {PrefKeys::UnlockedLevelsTerrainCountNew, "UnlockedLevelsTerrainCountNew", 0},
    {PrefKeys::TotalLevels, "TotalLevels", 0},
    {PrefKeys::TotalLevelsNew, "TotalLevelsNew", 0},
    {PrefKeys::TotalTerrainLevelsNew, "TotalTerrainLevelsNew", 0},
    {PrefKeys::FreeMode, "FreeMode", 0},
    {PrefKeys::CarControls, "CarControls", 0},
    {PrefKeys::AudioState, "AudioState", 1},
    {PrefKeys::Sound, "Sound", 1},
    {PrefKeys::WeatherType, "WeatherType", 0},
    {PrefKeys::SelectedSeason, "SelectedSeason", 0},
    {PrefKeys::AppOpen, "AppOpen", 0},
    {PrefKeys::RemovedAds, "RemovedAds", 0},
    {PrefKeys::MainmenuRateusCount, "MainmenuRateusCount", 0},
    {PrefKeys::GameplayRateUsCount, "GameplayRateUsCount", 0},
    {PrefKeys::QualitySetting, "QualitySetting", 1},
    {PrefKeys::SteeringSensitivity, "SteeringSensitivity", 100},
    {PrefKeys::FullScreen, "FullScreen", 0},
    {PrefKeys::MasterVolume, "MasterVolume", 100},
    {PrefKeys::MusicVolume, "MusicVolume", 100},
    {PrefKeys::EffectsVolume, "EffectsVolume", 100},
    {PrefKeys::OnScreenControls, "OnScreenControls", 0},
    {PrefKeys::ShowFps, "ShowFps", 0},
    {PrefKeys::GhostCar, "GhostCar", 0},
};

TEST(PrefKeys, EachIntKeyIsStoredAsAnIntUnderItsNameAndReadsItsDefaultWhileAbsent) {
    for (const IntKeyCase& c : kIntKeys) {
        SCOPED_TRACE(c.name);
        engine::MemoryPrefsStore prefs;
        EXPECT_EQ(c.key.name, c.name);
        EXPECT_EQ(c.key.get(prefs), c.absent);
        // Checked after the read above, which shows that reading a default does not store it.
        EXPECT_FALSE(c.key.stored(prefs));
        // No row has -7 as its default, so getting it back proves that it was stored. It also
        // shows that a key passes on values unclamped.
        c.key.set(prefs, -7);
        // The expected value holds an int, so a number stored as another type would not be equal.
        EXPECT_EQ(prefs.find(c.name), engine::PrefsValue(-7));
        EXPECT_EQ(c.key.get(prefs), -7);
        EXPECT_TRUE(c.key.stored(prefs));
    }
}

TEST(PrefKeys, TheSceneToLoadIsAStringThatReadsGamePlayWhileAbsent) {
    engine::MemoryPrefsStore prefs;
    EXPECT_EQ(PrefKeys::SceneToLoad.name, "SceneToLoad");
    EXPECT_EQ(PrefKeys::SceneToLoad.get(prefs), "GamePlay");
    PrefKeys::SceneToLoad.set(prefs, "MainMenu");
    EXPECT_EQ(prefs.find("SceneToLoad"), engine::PrefsValue(std::string("MainMenu")));
}

TEST(PrefKeys, AReaderWithItsOwnDefaultReadsItWhileTheKeyIsAbsentAndTheStoredValueOnceItIsNot) {
    engine::MemoryPrefsStore prefs;
    // The caller's 10 takes the place of the key's own default of 0 for this read only.
    EXPECT_EQ(PrefKeys::TotalLevels.get(prefs, 10), 10);
    prefs.setInt("TotalLevels", 4);
    EXPECT_EQ(PrefKeys::TotalLevels.get(prefs, 10), 4);
}

TEST(PrefKeys, TheWritesOfOneActionReadAndWriteTheSameKeys) {
    engine::MemoryPrefsStore prefs;
    prefs.batch([](engine::PrefsWrites& writes) {
        // The keys accept the batch's writer for both reading and writing. The total is absent and
        // reads 0, so 0 + 500 is stored.
        PrefKeys::TotalCoins.set(writes, PrefKeys::TotalCoins.get(writes) + 500);
    });
    EXPECT_EQ(prefs.getInt("TotalCoins"), 500);
}

struct LevelSetCase {
    int set;
    const char* selected;
    const char* unlocked;
    const char* total;
};

// The names follow no common pattern: set 2 has SelectedLevelNew2 beside two names with Terrain in
// them. They cannot be built from the number and have to be listed.
const LevelSetCase kLevelSets[] = {
    {0, "SelectedLevel", "UnlockedLevelsCount", "TotalLevels"},
    {1, "SelectedLevelNew", "UnlockedLevelsCountNew", "TotalLevelsNew"},
    {2, "SelectedLevelNew2", "UnlockedLevelsTerrainCountNew", "TotalTerrainLevelsNew"},
};

TEST(LevelSetKeys, EachLevelSetKeepsItsProgressUnderItsOwnThreeKeys) {
    for (const LevelSetCase& c : kLevelSets) {
        SCOPED_TRACE(c.set);
        const LevelSetKeys* keys = LevelSetKeys::of(c.set);
        // Stops the test here, because the lines below read through the pointer.
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(keys->selected.name, c.selected);
        EXPECT_EQ(keys->unlocked.name, c.unlocked);
        EXPECT_EQ(keys->total.name, c.total);
        // Compares addresses, so both lookups have to give the very same entry and not an equal
        // copy.
        EXPECT_EQ(&LevelSetKeys::orLast(c.set), keys);
        // A set's number is its position in kAll, so the order of that array must not change.
        EXPECT_EQ(&LevelSetKeys::kAll[static_cast<std::size_t>(c.set)], keys);
    }
}

TEST(LevelSetKeys, AValueThatNamesNoLevelSetIsRefusedOrReadsAsTheLastSet) {
    // Valid numbers are 0 to 2. The list holds the nearest number on each side and the two
    // extremes of int.
    for (const int set : {-1, 3, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(set);
        EXPECT_EQ(LevelSetKeys::of(set), nullptr);
        // The two lookups differ in what they do with a bad number: of gives a null pointer the
        // caller has to check, while orLast gives set 2, even for negative numbers.
        EXPECT_EQ(LevelSetKeys::orLast(set).selected.name, "SelectedLevelNew2");
        EXPECT_EQ(LevelSetKeys::orLast(set).unlocked.name, "UnlockedLevelsTerrainCountNew");
        EXPECT_EQ(LevelSetKeys::orLast(set).total.name, "TotalTerrainLevelsNew");
    }
}

}  // namespace
