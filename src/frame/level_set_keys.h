#pragma once
// Where each of the three level sets keeps its progress: the level the player chose, how many levels are
// open (the index of the last open one), and how many levels the set has. The level selection, the start
// of a level and its completion all read the keys here.
#include <array>
#include <cstddef>

#include "frame/pref_key.h"
#include "frame/pref_keys.h"

namespace game {

struct LevelSetKeys {
    PrefKey<int> selected;
    PrefKey<int> unlocked;
    PrefKey<int> total;

    static constexpr int kSets = 3;

    // The keys of `levelSet`, or nullptr for a value that names no level set.
    static const LevelSetKeys* of(int levelSet) {
        return levelSet >= 0 && levelSet < kSets ? &kAll[static_cast<std::size_t>(levelSet)] : nullptr;
    }
    // As `of`, but a value that names no level set reads as the last set.
    static const LevelSetKeys& orLast(int levelSet) { return *of(levelSet >= 0 && levelSet < kSets ? levelSet : kSets - 1); }

    static const std::array<LevelSetKeys, kSets> kAll;
};

inline constexpr std::array<LevelSetKeys, LevelSetKeys::kSets> LevelSetKeys::kAll{{
    {PrefKeys::SelectedLevel, PrefKeys::UnlockedLevelsCount, PrefKeys::TotalLevels},
    {PrefKeys::SelectedLevelNew, PrefKeys::UnlockedLevelsCountNew, PrefKeys::TotalLevelsNew},
    {PrefKeys::SelectedLevelNew2, PrefKeys::UnlockedLevelsTerrainCountNew, PrefKeys::TotalTerrainLevelsNew},
}};

}  // namespace game
