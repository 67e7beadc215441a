#pragma once
// The "LevelSelection" scene: the chosen world behind a grid of its ten levels with their locks, the
// game-mode panel with the way to free drive and its notice, and the vehicle panel with the way to the
// garage.
#include "menus/kit/menu_scene_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace game {

void buildLevelSelectionScene(engine::Engine& engine, engine::Scene& scene, const MenuSceneParts& parts);

}  // namespace game
