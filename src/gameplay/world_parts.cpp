#include "gameplay/world_parts.h"

#include <array>
#include <memory>

#include "gameplay/course_builder.h"
#include "gameplay/terrain_builder.h"
#include "gameplay/world_builder.h"
#include "gameplay/world_dressing.h"

namespace game {

namespace {

using Terrains = std::array<std::shared_ptr<const WorldTerrain>, LevelContent::kLevelSets>;

const WorldTerrain& terrainOf(Terrains& terrains, const LevelContent& content, int levelSet) {
    auto& terrain = terrains[levelSet];
    if (!terrain) terrain = TerrainBuilder::build(content.sets[levelSet].world);
    return *terrain;
}

}  // namespace

void addWorldParts(GameplaySceneParts& parts, const LevelContent& content) {
    auto terrains = std::make_shared<Terrains>();
    auto skies = std::make_shared<const WorldDressing::Skies>(WorldDressing::skies());
    parts.world = [terrains, skies, &content](int levelSet, const WorldRecipe&) {
        terrainOf(*terrains, content, levelSet);
        std::shared_ptr<const WorldTerrain> terrain = (*terrains)[levelSet];
        engine::EntityTemplate world = WorldBuilder::environment(content.sets[levelSet], terrain);
        world.build = [built = std::move(world.build), terrain, skies](engine::Entity& root) {
            built(root);
            WorldDressing::dress(root, *terrain, *skies);
        };
        return GameplaySceneParts::World{std::move(world),
                                         [terrain](float x, float z) { return terrain->groundAt(x, z); }};
    };
    parts.course = [terrains, &content](engine::Entity& root, const LevelCourse& course,
                                        const GameplaySceneParts::CourseContext& context) {
        const WorldTerrain& terrain = terrainOf(*terrains, content, context.levelSet);
        // The scene's level root decides when the course shows.
        CourseBuilder::build(root, "Course", course, content.levels[context.level], terrain, {context.getInButton})
            .setActive(true);
    };
    parts.markers = [&content](engine::Entity& root, int level, const GroundHeight& ground) {
        CourseBuilder::buildMarkers(root, content.levels[level].markers, content.levels[level], ground);
    };
}

}  // namespace game
