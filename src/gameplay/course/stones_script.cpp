/*
 * Arms itself at start, then on the vehicle's entry releases its stones and either hands over to
 * the next link or, without one, finishes the level.
 */
#include "gameplay/course/stones_script.h"

#include "gameplay/course/collider_tag.h"
#include "gameplay/level/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

namespace {
constexpr double kCompleteDelay = 1;
}

void StonesScript::onStart() { flag = true; }

void StonesScript::onTriggerEnter(const engine::TriggerEvent& event) {
    if (!flag || colliderTag(event) != "PlayerCar") return;
    // Disarmed first, so a second collider of the same vehicle cannot fire it again.
    flag = false;
    for (engine::Ref<engine::Entity>& stone : stones) stone->setActive(true);
    if (nextCP) {
        nextCP->setActive(true);
        engine().destroy(entity());
    } else {
        // Hidden rather than destroyed, because gameComplete still has to run on this script after
        // the delay.
        entity().setActive(false);
        invoke(&StonesScript::gameComplete, kCompleteDelay);
    }
}

void StonesScript::gameComplete() { GameController::Instance->LevelCompleted(); }

void StonesScript::describe(engine::Inspector& in) {
    in.field("stones", stones);
    in.field("nextCP", nextCP);
    in.field("flag", flag);
    in.op("gameComplete", &StonesScript::gameComplete);
}

}  // namespace game
