/*
 * Ties scene names to the functions that build them; the first scene must be a name registered
 * here.
 */
#include "app/scene_catalog.h"

#include "app/start_scenes.h"
#include "platform/engine/engine.h"

namespace app {

void registerScenes(engine::Engine& engine) {
    engine.scenes().add("Start", StartScenes::buildStart);
    engine.scenes().add("Hello", StartScenes::buildHello);
}

std::string firstSceneName() { return "Start"; }

}  // namespace app
