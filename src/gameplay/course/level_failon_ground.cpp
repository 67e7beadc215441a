/*
 * Two contact paths end in the same levelFailed call on the controller found at start: a collision
 * makes it directly, a trigger entry goes through LevelFail after a delay.
 */
#include "gameplay/course/level_failon_ground.h"

#include "gameplay/level/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

namespace {
constexpr double kFailDelay = 1;
}

void LevelFailonGround::onStart() { GPController = engine().findObjectOfType<GameController>(); }

void LevelFailonGround::onCollision(const engine::CollisionEvent& event) {
    if (event.otherTag != "Ground") return;
    log().info("Level Is failed after collision");
    GPController->levelFailed();
}

void LevelFailonGround::onTriggerEnter(const engine::TriggerEvent& event) {
    if (event.otherTag != "GroundCollider") return;
    log().info("Level Is failed after triggered");
    // Leaving the volume within the second does not cancel the call, since no exit is handled
    // here.
    invoke(&LevelFailonGround::LevelFail, kFailDelay);
}

void LevelFailonGround::LevelFail() { GPController->levelFailed(); }

void LevelFailonGround::describe(engine::Inspector& in) {
    in.field("GPController", GPController);
    in.op("LevelFail", &LevelFailonGround::LevelFail);
}

}  // namespace game
