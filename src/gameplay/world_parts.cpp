#include "gameplay/world_parts.h"

#include <array>
#include <future>
#include <memory>

#include "gameplay/course/course_builder.h"
#include "gameplay/terrain/terrain_builder.h"
#include "gameplay/world_builder.h"
#include "gameplay/world_dressing.h"

namespace game {

namespace {

// Each world's terrain, made once on a worker thread and shared by every later build of the scene. Making
// the three takes a third of a second, too long for one frame: a load starts them while its bar fills.
class Terrains {
public:
    explicit Terrains(const LevelContent& content) : content_(content) {}

    void start() {
        for (int s = 0; s < LevelContent::kLevelSets; ++s) started(s);
    }
    // Waits for the terrain if it is still being made; rethrows what making it threw.
    std::shared_ptr<const WorldTerrain> get(int levelSet) { return started(levelSet).get(); }

private:
    using Future = std::shared_future<std::shared_ptr<const WorldTerrain>>;

    Future& started(int levelSet) {
        Future& terrain = terrains_[levelSet];
        if (!terrain.valid())
            terrain = std::async(std::launch::async, TerrainBuilder::build, std::cref(content_.sets[levelSet].world));
        return terrain;
    }

    const LevelContent& content_;
    std::array<Future, LevelContent::kLevelSets> terrains_;
};

}  // namespace

void addWorldParts(GameplaySceneParts& parts, const LevelContent& content) {
    auto terrains = std::make_shared<Terrains>(content);
    auto skies = std::make_shared<const WorldDressing::Skies>(WorldDressing::skies());
    parts.prepare = [terrains] { terrains->start(); };
    parts.world = [terrains, skies, &content](int levelSet, const WorldRecipe&) {
        std::shared_ptr<const WorldTerrain> terrain = terrains->get(levelSet);
        return GameplaySceneParts::World{WorldBuilder::environment(content.sets[levelSet], content.levels, terrain),
                                         [terrain](float x, float z) { return terrain->groundAt(x, z); },
                                         [terrain, skies](engine::Entity& root) {
                                             WorldDressing::dress(root, *terrain, *skies);
                                         },
                                         [terrain](engine::Entity& root) { WorldDressing::dressForSeason(root, *terrain); }};
    };
    parts.course = [terrains, &content](engine::Entity& root, const LevelCourse& course,
                                        const GameplaySceneParts::CourseContext& context) {
        std::shared_ptr<const WorldTerrain> terrain = terrains->get(context.levelSet);
        // The scene's level root decides when the course shows.
        CourseBuilder::build(root, "Course", course, content.levels[context.level], *terrain, {context.getInButton})
            .setActive(true);
    };
    parts.markers = [&content](engine::Entity& root, int level, const GroundHeight& ground) {
        CourseBuilder::buildMarkers(root, content.levels[level].markers, content.levels[level], ground);
    };
}

}  // namespace game
