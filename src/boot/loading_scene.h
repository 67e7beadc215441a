#pragma once
// Builds the "Loading" scene: a full-screen canvas with a progress bar and a "Loading..." label, run by a
// LoadingManager.
namespace engine {
class Scene;
}

namespace game {

void buildLoadingScene(engine::Scene& scene);

}  // namespace game
