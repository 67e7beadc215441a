/*
 * On a hit by the vehicle, halts the animal's path, sets its animator's flag and schedules the
 * failure, so the fall can be seen before the level ends.
 */
#include "gameplay/course/sheep_script.h"

#include "gameplay/level/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/path/waypoint_path_follower.h"
#include "platform/path/waypoint_path_follower.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"

namespace game {

namespace {
constexpr double kFailDelay = 2;
}

void sheepScript::onCollision(const engine::CollisionEvent& event) {
    if (event.otherTag != "PlayerCar") return;
    // The animal's entity must carry both a path follower and an animator.
    entity().requireComponent<engine::WaypointPathFollower>().stop();
    entity().requireComponent<engine::Animator>().setBool("isDead", true);
    invoke(&sheepScript::GameOver, kFailDelay);
    // Here `other` is the vehicle, as the tag test ensured, and its entity must hold the rigid
    // body.
    event.other->requireComponent<engine::RigidBody>().setVelocity(engine::Vec3::zero());
}

void sheepScript::GameOver() { GameController::Instance->levelFailed(); }

void sheepScript::describe(engine::Inspector& in) { in.op("GameOver", &sheepScript::GameOver); }

}  // namespace game
