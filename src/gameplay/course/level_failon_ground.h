#pragma once
// Fails the level when its entity touches ground that must not be touched: at once on contact with a
// surface tagged "Ground", a second after entering a volume tagged "GroundCollider". Every contact counts.
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class GameController;

class LevelFailonGround : public engine::SceneScript {
public:
    engine::Ref<GameController> GPController;

    void onStart() override;
    void onCollision(const engine::CollisionEvent& event) override;
    void onTriggerEnter(const engine::TriggerEvent& event) override;
    void describe(engine::Inspector& in) override;

    void LevelFail();
};

}  // namespace game
