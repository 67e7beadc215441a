/*
 * Turns what the pointer holds on screen into steering and pedal values, in one pass per late
 * update. The pass settles whether the controls show, applies that to the set entities, then reads
 * the held controls and feeds both axes. What was last applied and last fed is remembered between
 * frames, so a pass that finds no change writes nothing.
 */
#include "platform/vehicle/vehicle_controls.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/ui/ui_system.h"

namespace engine {

void VehicleControls::onEnable() {
    // Pointer moves made before the controls came up (in the menus, say) do not bring them up.
    controlsShown_ = false;
    if (engine().services().has<UiSystem>()) pointerUses_ = engine().services().get<UiSystem>().pointerUses();
}

void VehicleControls::onLateUpdate() {
    followPointer();
    showChosenSet();
    // A missing or inactive wheel counts as 0, so hiding it while turned lets the steering go
    // straight. The arrows give -1 for left, 1 for right and 0 for neither.
    const float steer = useSteeringWheel ? (wheel && wheel->isActiveAndEnabled() ? wheel->steer() : 0)
                                         : static_cast<float>(held(right)) - static_cast<float>(held(left));
    feed(kHorizontal, steer, horizontal_);
    feed(kVertical, static_cast<float>(held(accelerate)) - static_cast<float>(held(brake)), vertical_);
}

void VehicleControls::followPointer() {
    if (onScreen != OnScreen::Auto) {
        controlsShown_ = onScreen == OnScreen::Always;
        return;
    }
    if (!engine().services().has<UiSystem>()) return;
    const UiSystem& ui = engine().services().get<UiSystem>();
    // A count that differs from the remembered one means new pointer use, and it wins over keys
    // held in the same frame.
    if (ui.pointerUses() != pointerUses_) {
        pointerUses_ = ui.pointerUses();
        controlsShown_ = true;
    } else if (!engine().input().keysDown().empty() && !held(left) && !held(right) && !held(accelerate) &&
               !held(brake) && !(wheel && wheel->held())) {
        // Keys or a pad drive now; a control held on screen stays under the pointer that holds it.
        controlsShown_ = false;
    }
}

void VehicleControls::showChosenSet() {
    const Shown wanted{useSteeringWheel, controlsShown_};
    if (applied_ == wanted) return;
    applied_ = wanted;
    if (arrowSet) arrowSet->setActive(controlsShown_ && !useSteeringWheel);
    if (wheelSet) wheelSet->setActive(controlsShown_ && useSteeringWheel);
    if (pedalSet) pedalSet->setActive(controlsShown_);
}

bool VehicleControls::held(const Ref<Selectable>& control) const {
    const Selectable* target = control.get();
    // A control that is not interactable reads as released even while the pointer is still on it.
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
    // With nothing remembered, the first pass after the next enable sets all three entities again,
    // even if the settings are the same.
    applied_.reset();
}

void VehicleControls::describe(Inspector& in) {
    in.field("useSteeringWheel", useSteeringWheel);
    in.field("arrowSet", arrowSet);
    in.field("wheelSet", wheelSet);
    in.field("pedalSet", pedalSet);
    in.readOnly("shown", controlsShown_);
    in.readOnly("horizontal", horizontal_);
    in.readOnly("vertical", vertical_);
}

}  // namespace engine
