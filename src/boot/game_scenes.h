#pragma once
// The scenes of the game frame and the menus, registered with the engine by name, and the one each run
// starts in. The driving scene registers itself from the gameplay folder (registerGameplayScene).
#include <string>

namespace engine {
class Engine;
}

namespace game {

struct BuildSettings;

// `settings` must outlive the engine's scene loader: scenes read it whenever they are built.
void registerGameScenes(engine::Engine& engine, const BuildSettings& settings);
std::string firstSceneName();

}  // namespace game
