/*
 * Turns the pointer's movement round the wheel's centre into an angle, frame by frame. Each update
 * either follows the pointer or springs back, then places the parts from the resulting angle_.
 * grip_ links one frame to the next: following adds the change since the last pointer angle, and
 * letting go or disabling clears it, so a new hold starts without a jump.
 */
#include "platform/vehicle/steering_wheel_control.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
// Near the centre a small slip of the pointer is a large angle: there it does not steer.
constexpr float kDeadCentre = 0.1f;

// Takes the short way round: a pointer going from 170 to -170 degrees changes by -340, which
// becomes 20, a small clockwise turn.
float wrap180(float degrees) { return std::remainder(degrees, 360.0f); }

}  // namespace

void SteeringWheelControl::onStart() {
    restPlaces_.clear();
    // An empty reference still gets a place, so that the indexes match those of turning.
    for (const Ref<RectLayout>& part : turning) restPlaces_.push_back(part ? part->anchoredPosition : Vec2{});
}

void SteeringWheelControl::onUpdate() {
    const UiSystem* ui = engine().services().has<UiSystem>() ? &engine().services().get<UiSystem>() : nullptr;
    const Selectable* handle = entity().getComponent<Selectable>();
    held_ = ui && handle && handle->isInteractable() && ui->pressed() == handle;
    if (held_)
        follow(ui->pointerPosition());
    else
        springBack(static_cast<float>(engine().clock().realDeltaTime()));
    carryParts();
}

void SteeringWheelControl::follow(Vec2 pointer) {
    const std::optional<Rect> rect = engine().services().get<UiSystem>().screenRect(entity());
    if (!rect) return;
    const Vec2 from = pointer - rect->center();
    if (std::hypot(from.x, from.y) < kDeadCentre * std::min(rect->width, rect->height)) {
        // The wheel keeps its angle here, and the pointer's next position outside this zone only
        // sets a new reference.
        grip_.reset();
        return;
    }
    // Screen y points down, so this angle grows clockwise from straight up.
    const float at = std::atan2(from.x, -from.y) * kDegrees;
    if (grip_) angle_ = std::clamp(angle_ + wrap180(at - *grip_), -maxAngle, maxAngle);
    grip_ = at;
}

void SteeringWheelControl::springBack(float seconds) {
    grip_.reset();
    const float step = returnSpeed * seconds;
    // Lands on exactly 0 once the remaining angle is within one step, so the wheel does not swing
    // past straight ahead.
    angle_ = std::fabs(angle_) <= step ? 0 : angle_ - std::copysign(step, angle_);
}

void SteeringWheelControl::carryParts() {
    // Reference pixels have y up, so a clockwise turn is a negative one there.
    const float c = std::cos(-angle_ / kDegrees), s = std::sin(-angle_ / kDegrees);
    for (std::size_t i = 0; i < turning.size() && i < restPlaces_.size(); ++i)
        if (RectLayout* part = turning[i].get()) {
            // Turning from the rest place each time, not from the current one, keeps rounding
            // errors from building up.
            const Vec2 rest = restPlaces_[i];
            part->anchoredPosition = {rest.x * c - rest.y * s, rest.x * s + rest.y * c};
        }
}

void SteeringWheelControl::onDisable() {
    held_ = false;
    grip_.reset();
    angle_ = 0;
    carryParts();
}

void SteeringWheelControl::describe(Inspector& in) {
    in.field("maxAngle", maxAngle);
    in.field("returnSpeed", returnSpeed);
    in.readOnly("angle", angle_);
    in.readOnly("held", held_);
}

}  // namespace engine
