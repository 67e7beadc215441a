#pragma once
// Plain pieces for the driving scene until the real ones are in: a flat plane for each world, courses of
// bare trigger volumes (the chain, the collectibles and the goal) and posts for markers. Each is replaced
// by its real builder in GameplaySceneParts.
#include "gameplay/gameplay_scene_parts.h"

namespace game {

GameplaySceneParts standInParts();

}  // namespace game
