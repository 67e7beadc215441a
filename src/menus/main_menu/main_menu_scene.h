#pragma once
// The "MainMenu" scene: a world behind the menu, the stack of screens (main, mode, where to drive), the
// settings dialog, and the scripts of the menu's buttons, back key and rate-us prompt.
#include "menus/kit/menu_scene_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace game {

void buildMainMenuScene(engine::Engine& engine, engine::Scene& scene, const MenuSceneParts& parts);

}  // namespace game
