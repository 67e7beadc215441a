/*
 * Hands the chain on from gate to gate: a passed gate activates its successor and destroys itself,
 * while the last one hides and reports to the GameController after a delay.
 */
#include "gameplay/course/check_point.h"

#include "gameplay/course/collider_tag.h"
#include "gameplay/level/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

namespace {
constexpr double kCompleteDelay = 1;
}

void checkPoint::onStart() { flag = true; }

void checkPoint::onTriggerEnter(const engine::TriggerEvent& event) {
    if (!flag || colliderTag(event) != "PlayerCar") return;
    // Cleared first, so a second collider of the same vehicle cannot fire the gate again.
    flag = false;
    if (nextCheckPoint) {
        nextCheckPoint->setActive(true);
        engine().destroy(entity());
    } else {
        // Only deactivated, because the delayed call is made on this script.
        entity().setActive(false);
        invoke(&checkPoint::GameComplete, kCompleteDelay);
    }
}

void checkPoint::GameComplete() { GameController::Instance->LevelCompleted(); }

void checkPoint::describe(engine::Inspector& in) {
    in.field("nextCheckPoint", nextCheckPoint);
    in.field("flag", flag);
    in.op("GameComplete", &checkPoint::GameComplete);
}

}  // namespace game
