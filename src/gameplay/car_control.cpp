#include "gameplay/car_control.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/vehicle/vehicle_controls.h"

namespace game {

void CarControl::onCreate() { m_Car = entity().getComponent<engine::CarController>(); }

void CarControl::onPhysicsStep() {
    const engine::Input& input = engine().input();
    const float h = input.axis(engine::VehicleControls::kHorizontal);
    const float v = input.axis(engine::VehicleControls::kVertical);
    // One reading serves as both pedals: its forward part is the accelerator, its backward part the brake.
    m_Car->move(v, v, 0, h);
}

void CarControl::describe(engine::Inspector& in) { in.field("m_Car", m_Car); }

}  // namespace game
