/*
 * Turns the coming and going of the "PlayerCar" tag into triggers on the animator; the boom's
 * movement is left to BarrierBoom, which consumes them.
 */
#include "gameplay/course/barrier_controller.h"

#include "platform/engine/inspector.h"

namespace game {

void BarrierController::onTriggerEnter(const engine::TriggerEvent& event) {
    if (event.otherTag == "PlayerCar") anim->setTrigger("Open");
}

void BarrierController::onTriggerExit(const engine::TriggerEvent& event) {
    if (event.otherTag == "PlayerCar") anim->setTrigger("Close");
}

void BarrierController::describe(engine::Inspector& in) { in.field("anim", anim); }

}  // namespace game
