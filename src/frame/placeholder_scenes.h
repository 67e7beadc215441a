#pragma once
// Stand-ins for "MainMenu" and "LevelSelection" until their own scenes
// are built: a label naming the scene and buttons that go through loading, so that the flow can be played.
namespace engine {
class Engine;
}

namespace game {

void registerPlaceholderScenes(engine::Engine& engine);

}  // namespace game
