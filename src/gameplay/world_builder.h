#pragma once
// A level set's world as the gameplay scene instantiates it: the terrain (drawn in its surfaces' colours,
// driven on through a heightfield with the same grid and its surface map), the props of the recipe on the
// ground (scattered ones from the world's seed, off the track, the pads, every course of the set and every
// level's outro set), solid
// props with static colliders, invisible walls along the map's edge, and a sun.
//
// The copy's tree: "Terrain" (tag "Terrain"), "Props" with one group per family ("Trees", "Rocks",
// "Buildings", "Fences", "Bushes", "Dressing"), each prop named by its recipe name or its kind and its
// collider tagged "Tree", "Rock", "Building", "Fence" or "Prop" (trees and buildings with a second one on
// the camera layer round their crown or roof); "Edge" with four walls tagged "Boundary";
// "Sun"; and "TreeMarkers", spots kept clear round the first flat for trees to be planted on.
#include <memory>

#include "gameplay/content/level_content.h"
#include "gameplay/terrain/world_terrain.h"
#include "platform/engine/entity.h"
#include "platform/engine/entity_template.h"
#include "platform/render/render_settings.h"

namespace game {

class WorldBuilder {
public:
    static constexpr float kWallHeight = 80;
    // Metres above the ground that a tree's crown leaves to the camera: it ducks beneath the branches.
    static constexpr float kUnderBranches = 2.6f;

    // The template of the set's world, with room kept for the outro set of each of the shared `records`;
    // every copy shares the terrain's grid and meshes.
    static engine::EntityTemplate environment(const LevelContent::LevelSet& set,
                                              const std::vector<LevelRecord>& records,
                                              std::shared_ptr<const WorldTerrain> terrain);
    // Fills `root` with the world.
    static void build(engine::Entity& root, const LevelContent::LevelSet& set, const std::vector<LevelRecord>& records,
                      const WorldTerrain& terrain);
    // Sky, haze and ambient light that suit the set's world (0 open country, 1 dirt track, 2 mountains).
    static void atmosphere(engine::RenderSettings& settings, int levelSet);
};

}  // namespace game
