#include "platform/vehicle/car_control.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/vehicle/car_input.h"

namespace engine {

void CarControl::onCreate() { m_Car = entity().getComponent<CarController>(); }

// A script that drives the car for this step (a test, a probe) goes ahead of the player's hands.
void CarControl::onPhysicsStep() {
    if (!m_Car->inputHanded()) m_Car->drive(CarInput::fromPlayer(engine().input()));
}

void CarControl::describe(Inspector& in) { in.field("m_Car", m_Car); }

}  // namespace engine
