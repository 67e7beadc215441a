/*
 * Gives the scene loader a builder for each of the two menu scenes.
 */
#include "menus/menu_scenes.h"

#include <memory>

#include "menus/level_select/level_selection_scene.h"
#include "menus/main_menu/main_menu_scene.h"

namespace game {

void registerMenuScenes(engine::Engine& engine, MenuSceneParts parts) {
    // Both builders hold this one copy, so the parts outlive this call; the engine is captured by
    // reference.
    auto shared = std::make_shared<const MenuSceneParts>(std::move(parts));
    engine.scenes().add("MainMenu", [&engine, shared](engine::Scene& scene) { buildMainMenuScene(engine, scene, *shared); });
    engine.scenes().add("LevelSelection",
                        [&engine, shared](engine::Scene& scene) { buildLevelSelectionScene(engine, scene, *shared); });
}

}  // namespace game
