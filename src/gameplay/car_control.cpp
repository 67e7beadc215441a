#include "gameplay/car_control.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/vehicle/car_input.h"

namespace game {

void CarControl::onCreate() { m_Car = entity().getComponent<engine::CarController>(); }

// A script that drives the car for this step (a test, a probe) goes ahead of the player's hands.
void CarControl::onPhysicsStep() {
    if (!m_Car->inputHanded()) m_Car->drive(engine::CarInput::fromPlayer(engine().input()));
}

void CarControl::describe(engine::Inspector& in) { in.field("m_Car", m_Car); }

}  // namespace game
