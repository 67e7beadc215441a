/*
 * Looks up the controller at start and passes it the bonus on a trigger entry.
 */
#include "gameplay/course/increase_timer.h"

#include "gameplay/level/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void IncreaseTimer::onStart() { GPcontroller = engine().findObjectOfType<GameController>(); }

void IncreaseTimer::onTriggerEnter(const engine::TriggerEvent& event) {
    if (event.otherTag == "PlayerCar") GPcontroller->increasetimeoncheck(TimetoIncrease);
    // Outside the tag test on purpose of the rule that any collider, not just the vehicle, uses
    // the bonus up.
    entity().setActive(false);
}

void IncreaseTimer::describe(engine::Inspector& in) {
    in.field("TimetoIncrease", TimetoIncrease);
    in.field("GPcontroller", GPcontroller);
}

}  // namespace game
