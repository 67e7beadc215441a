#pragma once
// The shipped level content and each level set's ground, read and sampled once for all the tests that
// build worlds and courses from them.
#include <array>
#include <memory>

#include "gameplay/content/level_content.h"
#include "gameplay/terrain/terrain_builder.h"

inline const game::LevelContent& shippedLevels() {
    static const game::LevelContent content = game::LevelContent::load(MUDTRACK_CONTENT_DIR);
    return content;
}

inline std::shared_ptr<const game::WorldTerrain> shippedTerrain(int set) {
    static std::array<std::shared_ptr<const game::WorldTerrain>, game::LevelContent::kLevelSets> terrains;
    auto& terrain = terrains[static_cast<std::size_t>(set)];
    if (!terrain) terrain = game::TerrainBuilder::build(shippedLevels().sets[static_cast<std::size_t>(set)].world);
    return terrain;
}
