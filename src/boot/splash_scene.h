#pragma once
// Builds the splash scene, the first of every run: the title over a plain background, the hand-over to
// the main menu, and every object that lives for the whole run (sound, settings, reminders, ads).
namespace engine {
class Scene;
}

namespace game {

struct BuildSettings;

void buildSplashScene(engine::Scene& scene, const BuildSettings& settings);

}  // namespace game
