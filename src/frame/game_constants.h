#pragma once
// The preference keys that scripts name through a constant rather than spelling them out.
#include <string_view>

namespace game {

struct GameConstants {
    static constexpr std::string_view Sound = "Sound";
    static constexpr std::string_view Music = "Music";
    static constexpr std::string_view isFreeMode = "isFreeMode";
    static constexpr std::string_view TotalLevels = "TotalLevels";
    static constexpr std::string_view TotalCoins = "TotalCoins";
    static constexpr std::string_view SelectedLevel = "SelectedLevel";
    static constexpr std::string_view UnlockedLevels = "UnlockedLevels";
    static constexpr std::string_view SelectedSeason = "SelectedSeason";
    static constexpr std::string_view SelectedVehicle = "SelectedVehicle";
    static constexpr std::string_view SelectedEnvironment = "SelectedEnvironment";
};

}  // namespace game
