#pragma once
// Every preference the game keeps under a fixed name, with its type and the value its readers take while
// it is absent: the one place these names are spelled. The names are what saves hold, irregular forms
// included ("UnlockedLevelsTerrainCountNew" beside "TotalTerrainLevelsNew"), and must never change.
// Keys built from parts (a lock's, a vehicle purchase's, a best time's, a control binding's) are made by
// their owners. Header only, so that the folders the frame links (world, ads, the proving ground) read
// keys here too.
#include <string_view>

#include "frame/pref_key.h"

namespace game {

struct PrefKeys {
    // The coin balance; the Wallet reads and changes it.
    static constexpr PrefKey<int> TotalCoins{"TotalCoins", 0};
    // Index of the chosen vehicle in the garage's order.
    static constexpr PrefKey<int> SelectedVehicle{"SelectedVehicle", 0};
    // The locked vehicle last shown in the garage; nothing reads it.
    static constexpr PrefKey<int> CurrentCar{"CurrentCar", 0};
    // The chosen level set (0 big environment, 1 racing track, 2 terrain), also the sky's index.
    static constexpr PrefKey<int> EnvironmentType{"EnvironmentType", 0};
    // Per level set, through LevelSetKeys: the chosen level, the highest open one, the number of levels.
    static constexpr PrefKey<int> SelectedLevel{"SelectedLevel", 0};
    static constexpr PrefKey<int> SelectedLevelNew{"SelectedLevelNew", 0};
    static constexpr PrefKey<int> SelectedLevelNew2{"SelectedLevelNew2", 0};
    static constexpr PrefKey<int> UnlockedLevelsCount{"UnlockedLevelsCount", 0};
    static constexpr PrefKey<int> UnlockedLevelsCountNew{"UnlockedLevelsCountNew", 0};
    static constexpr PrefKey<int> UnlockedLevelsTerrainCountNew{"UnlockedLevelsTerrainCountNew", 0};
    static constexpr PrefKey<int> TotalLevels{"TotalLevels", 0};
    static constexpr PrefKey<int> TotalLevelsNew{"TotalLevelsNew", 0};
    static constexpr PrefKey<int> TotalTerrainLevelsNew{"TotalTerrainLevelsNew", 0};
    // 1: free drive; 0: level-based play.
    static constexpr PrefKey<int> FreeMode{"FreeMode", 0};
    // The scene the loading scene brings in next.
    static constexpr PrefKey<std::string_view> SceneToLoad{"SceneToLoad", "GamePlay"};
    // Non-zero: the steering wheel; 0: the arrow buttons.
    static constexpr PrefKey<int> CarControls{"CarControls", 0};
    // The master sound switch: only a stored 0 mutes.
    static constexpr PrefKey<int> AudioState{"AudioState", 1};
    // The effect sounds play while this is 1.
    static constexpr PrefKey<int> Sound{"Sound", 1};
    static constexpr PrefKey<int> WeatherType{"WeatherType", 0};
    // 0: winter dressing; any other value: desert.
    static constexpr PrefKey<int> SelectedSeason{"SelectedSeason", 0};
    // 1 once the splash scene has handed over to the main menu.
    static constexpr PrefKey<int> AppOpen{"AppOpen", 0};
    // 1 after the remove-ads button; nothing reads it.
    static constexpr PrefKey<int> RemovedAds{"RemovedAds", 0};
    // Visits since the rate-us dialog last showed; 5 once the player agreed to rate.
    static constexpr PrefKey<int> MainmenuRateusCount{"MainmenuRateusCount", 0};
    static constexpr PrefKey<int> GameplayRateUsCount{"GameplayRateUsCount", 0};
    // The player's settings for this machine (PlayerSettings keeps each in its range).
    static constexpr PrefKey<int> QualitySetting{"QualitySetting", 1};            // 1, 2 or 3
    static constexpr PrefKey<int> SteeringSensitivity{"SteeringSensitivity", 100};  // percent, 50..200
    static constexpr PrefKey<int> FullScreen{"FullScreen", 0};                      // 0 or 1
    static constexpr PrefKey<int> MasterVolume{"MasterVolume", 100};                // percent, 0..100
    static constexpr PrefKey<int> MusicVolume{"MusicVolume", 100};                  // percent, 0..100
    static constexpr PrefKey<int> EffectsVolume{"EffectsVolume", 100};              // percent, 0..100
    // 0 auto (while the pointer is used), 1 always, 2 never.
    static constexpr PrefKey<int> OnScreenControls{"OnScreenControls", 0};
    // 1 shows the frame-rate overlay.
    static constexpr PrefKey<int> ShowFps{"ShowFps", 0};
    // 1 races the best run kept of a level along as a ghost.
    static constexpr PrefKey<int> GhostCar{"GhostCar", 0};
};

}  // namespace game
