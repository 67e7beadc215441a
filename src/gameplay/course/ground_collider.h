#pragma once
// Fails the level a moment after its entity collides with something tagged "GroundCollider".
#include "platform/engine/scene_script.h"

namespace game {

class GroundCollider : public engine::SceneScript {
public:
    void onCollision(const engine::CollisionEvent& event) override;
    void describe(engine::Inspector& in) override;

    void GameOver();
};

}  // namespace game
