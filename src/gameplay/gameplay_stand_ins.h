#pragma once
// Plain pieces for the driving scene until the real ones are in: a flat plane for each world, courses of
// bare trigger volumes (the chain, the collectibles and the goal), posts for markers, box cars with the
// car controller's settings only, a camera that hangs behind its target, and a capsule for the person on
// foot. Each is replaced by its real builder in GameplaySceneParts.
#include "gameplay/gameplay_scene_parts.h"

namespace game {

GameplaySceneParts standInParts();

}  // namespace game
