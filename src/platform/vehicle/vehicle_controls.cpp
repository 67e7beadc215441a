/*
 * Turns the held on-screen controls into two axis values in each late update. The steering set is
 * switched first, then steering and throttle are worked out and passed to feed, which writes an
 * axis when its value differs from the last one fed. Disabling sends zeros down the same path and
 * forgets the shown set, so the next late update applies it again.
 */
#include "platform/vehicle/vehicle_controls.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/ui/ui_system.h"

namespace engine {

void VehicleControls::onLateUpdate() {
    showChosenSet();
    const float steer = useSteeringWheel ? (wheel && wheel->isActiveAndEnabled() ? wheel->steer() : 0)
                                         : static_cast<float>(held(right)) - static_cast<float>(held(left));
    feed(kHorizontal, steer, horizontal_);
    feed(kVertical, static_cast<float>(held(accelerate)) - static_cast<float>(held(brake)), vertical_);
}

void VehicleControls::showChosenSet() {
    if (shown_ == useSteeringWheel) return;
    shown_ = useSteeringWheel;
    if (arrowSet) arrowSet->setActive(!useSteeringWheel);
    if (wheelSet) wheelSet->setActive(useSteeringWheel);
}

// The press is matched by identity against the UI's single pressed control, so with distinct
// buttons only one counts as held.
bool VehicleControls::held(const Ref<Selectable>& control) const {
    const Selectable* target = control.get();
    if (!target || !target->isInteractable() || !engine().services().has<UiSystem>()) return false;
    return engine().services().get<UiSystem>().pressed() == target;
}

void VehicleControls::feed(std::string_view axis, float value, float& last) {
    if (value == last) return;
    last = value;
    engine().input().setAxis(std::string(axis), value);
}

void VehicleControls::onDisable() {
    // A pedal held down as the controls go away must not stay down.
    feed(kHorizontal, 0, horizontal_);
    feed(kVertical, 0, vertical_);
    shown_.reset();
}

void VehicleControls::describe(Inspector& in) {
    in.field("useSteeringWheel", useSteeringWheel);
    in.field("arrowSet", arrowSet);
    in.field("wheelSet", wheelSet);
    in.readOnly("horizontal", horizontal_);
    in.readOnly("vertical", vertical_);
}

}  // namespace engine
