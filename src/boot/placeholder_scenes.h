#pragma once
// Stand-ins for "MainMenu" and "LevelSelection": a label naming the scene and buttons that go through
// loading, so that the flow can be played. The app registers the real menus over them; the frame's own
// tests play through the stand-ins.
namespace engine {
class Engine;
}

namespace game {

void registerPlaceholderScenes(engine::Engine& engine);

}  // namespace game
