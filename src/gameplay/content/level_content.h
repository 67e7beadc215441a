#pragma once
// The levels of the game as content/levels/ holds them, read and checked once at start: the records every
// level set shares (shared.toml), and for each of the three level sets its world and its ten levels' start
// poses and courses (open_country.toml, dirt_track.toml, mountain.toml). A file that is missing, malformed,
// has an unknown key or a value out of range, or a level that cannot be completed, stops the load with a
// LevelContentError naming the file, the line and the field.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/content/content_pose.h"
#include "gameplay/content/level_content_error.h"
#include "gameplay/content/level_course.h"
#include "gameplay/content/level_record.h"
#include "gameplay/content/world_recipe.h"

namespace game {

class LevelContent {
public:
    static constexpr int kLevelSets = 3;
    static constexpr int kLevels = 10;
    static constexpr const char* kFolder = "levels";
    static constexpr const char* kSharedFile = "shared.toml";
    static constexpr std::array<const char*, kLevelSets> kWorldFiles{"open_country.toml", "dirt_track.toml", "mountain.toml"};

    struct LevelSet {
        std::string file;
        WorldRecipe world;
        std::vector<LevelCourse> levels;
    };

    // Reads <contentDir>/levels/.
    static LevelContent load(const std::filesystem::path& contentDir);

    // Where the vehicles wait before a level moves them: the levels that start on foot find it there.
    ContentPose parkedVehicle;
    std::vector<LevelRecord> levels;
    std::array<LevelSet, kLevelSets> sets;
};

}  // namespace game
