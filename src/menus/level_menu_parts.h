#pragma once
// What the menus add to the driving scene: the rate-us prompt that counts level starts, the sound switch
// on the pause screen, which brings back the stored sound state when the level starts, and the keyboard
// and gamepad focus on the scene's menu screens.
#include <vector>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"

namespace game {

// The switch sits in the top right corner of the pause screen's "Panel".
// `menuScreens` are the screens with buttons that take the focus while shown.
void placeLevelMenuParts(engine::Scene& scene, engine::Entity& pauseScreen,
                         const std::vector<engine::Ref<engine::Entity>>& menuScreens);

}  // namespace game
