#pragma once
// The consent scene "GoogleUmpScene" that the primary network client opens: a short note on how ads use
// the player's data, and a button (or the back key) back to the main menu.
namespace engine {
class Scene;
}

namespace game {

void buildConsentScene(engine::Scene& scene);

}  // namespace game
