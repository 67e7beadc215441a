#pragma once
// An animal walking its path across the course: hitting it with the vehicle stops it dead, stops the
// vehicle, and fails the level two seconds later. Every hit counts.
#include "platform/engine/scene_script.h"

namespace game {

class sheepScript : public engine::SceneScript {
public:
    void onCollision(const engine::CollisionEvent& event) override;
    void describe(engine::Inspector& in) override;

    void GameOver();
};

}  // namespace game
