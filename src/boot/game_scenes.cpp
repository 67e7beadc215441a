/*
 * Fills the engine's scene loader with a builder function for each scene name.
 */
#include "boot/game_scenes.h"

#include "ads/consent_scene.h"
#include "boot/loading_scene.h"
#include "boot/placeholder_scenes.h"
#include "boot/splash_scene.h"
#include "platform/engine/engine.h"
#include "proving_ground/proving_ground_scene.h"

namespace game {

void registerGameScenes(engine::Engine& engine, const BuildSettings& settings) {
    engine::SceneLoader& scenes = engine.scenes();
    // buildSplashScene takes the settings as a second argument, so a lambda carries them by
    // reference; the builders added below take the scene alone.
    scenes.add(firstSceneName(), [&settings](engine::Scene& scene) { buildSplashScene(scene, settings); });
    scenes.add("Loading", buildLoadingScene);
    scenes.add("GoogleUmpScene", buildConsentScene);
    registerPlaceholderScenes(engine);
    registerProvingGroundScene(engine);
}

std::string firstSceneName() { return "Splash"; }

}  // namespace game
