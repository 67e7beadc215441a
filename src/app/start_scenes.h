#pragma once
// The two placeholder scenes: "Start" (a title, Play and Quit buttons) and "Hello" (a title and a Back
// button), so that the program and its automation driver have something to play before the game's own
// scenes exist.
namespace engine {
class Scene;
}

namespace app {

struct StartScenes {
    static void buildStart(engine::Scene& scene);
    static void buildHello(engine::Scene& scene);
};

}  // namespace app
