/*
 * Filters collisions by the other side's tag and defers the failure through invoke, so GameOver
 * reaches the controller only after the delay.
 */
#include "gameplay/course/ground_collider.h"

#include "gameplay/level/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

namespace {
constexpr double kFailDelay = 1.5;
}

// Nothing latches here: a further tagged collision during the delay calls invoke again.
void GroundCollider::onCollision(const engine::CollisionEvent& event) {
    if (event.otherTag != "GroundCollider") return;
    log().info("Ground Collided");
    invoke(&GroundCollider::GameOver, kFailDelay);
}

void GroundCollider::GameOver() { GameController::Instance->levelFailed(); }

void GroundCollider::describe(engine::Inspector& in) { in.op("GameOver", &GroundCollider::GameOver); }

}  // namespace game
