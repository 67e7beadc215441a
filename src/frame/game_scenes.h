#pragma once
// Every scene of the game, registered with the engine by name, and the one each run starts in.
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
