#pragma once
// Every scene the game can load, registered with the engine by name, and the one a run starts in.
#include <string>

namespace engine {
class Engine;
}

namespace app {

void registerScenes(engine::Engine& engine);
std::string firstSceneName();

}  // namespace app
