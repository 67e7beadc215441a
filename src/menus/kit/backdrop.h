#pragma once
// A level set's world standing behind a menu, with the player's vehicle parked in it and a camera
// circling it. The world wears the stored season, as a level does. Without world parts (tests)
// nothing is built and the menu keeps its plain background.
#include "menus/kit/menu_scene_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace game {

// Returns whether a world was built.
bool buildBackdrop(engine::Engine& engine, engine::Scene& scene, const MenuSceneParts& parts, int levelSet);

}  // namespace game
