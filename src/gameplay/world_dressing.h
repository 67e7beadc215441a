#pragma once
// What a world wears for the season and the weather, added to a copy of a world after it is built: the
// road's ruts and the garage ground to dress, the snowfall, rain and dust storm that follow the view, the
// season's materials and the scripts that choose them from the stored choices when the world starts, and
// the firs planted on its tree markers. It sets the scene's fog close, for the weathers that turn it on.
//
// Added under the world's root: "Road", "GarageGround", "Weather" with "SnowParticles",
// "RainingParticles" and "Duststrom", and the scripts EnvironmentSetting, WeatherSettings and TreeSetting.
#include <array>
#include <memory>

#include "gameplay/terrain/world_terrain.h"
#include "platform/engine/entity.h"
#include "platform/render/material.h"

namespace game {

class WorldDressing {
public:
    // One sky per level set, shared by every scene of the run, so that a weather's colours stay on it.
    using Skies = std::array<std::shared_ptr<engine::Material>, 3>;
    static Skies skies();

    static void dress(engine::Entity& root, const WorldTerrain& terrain, const Skies& skies);
    // The season alone, by the same script and materials: for a world that stands behind a menu, where
    // the weather's storms and fog would hide the menu's world and the level's weather is not yet played.
    static void dressForSeason(engine::Entity& root, const WorldTerrain& terrain);
};

}  // namespace game
