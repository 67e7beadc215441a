#pragma once
// What the menus add to the driving scene: the rate-us prompt that counts level starts, and the sound
// switch on the pause screen, which brings back the stored sound state when the level starts.
#include "platform/engine/entity.h"
#include "platform/engine/scene.h"

namespace game {

// The switch sits in the top right corner of the pause screen's "Panel".
void placeLevelMenuParts(engine::Scene& scene, engine::Entity& pauseScreen);

}  // namespace game
