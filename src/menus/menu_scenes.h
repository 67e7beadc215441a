#pragma once
// Registers the menu scenes, "MainMenu" and "LevelSelection", with the scene loader, in place of any
// stand-ins registered before.
#include "menus/kit/menu_scene_parts.h"
#include "platform/engine/engine.h"

namespace game {

void registerMenuScenes(engine::Engine& engine, MenuSceneParts parts);

}  // namespace game
