#include "platform/vehicle/follow_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/drawn_placement.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/engine/value_check.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace engine {

namespace {

constexpr float kDegreesPerRadian = 180 / std::numbers::pi_v<float>;

// The share of the way still to go that a damping rate covers in `seconds`: the same whether the time
// comes in one frame or in many.
float share(float rate, float seconds) { return 1 - std::exp(-rate * seconds); }

// From heading a to heading b, the short way round, in -180..180 degrees.
float turnBetween(float a, float b) { return std::remainder(b - a, 360.0f); }

bool finiteAtLeast(float value, float least) { return std::isfinite(value) && value >= least; }

}  // namespace

void FollowCamera::frame(const Framing& framing) {
    distance = framing.distance;
    height = framing.height;
    lookHeight = framing.lookHeight;
    fieldOfView = framing.fieldOfView;
}

bool FollowCamera::lookingBack() const {
    return lookBack || (!lookBackAction.empty() && engine().input().action(lookBackAction));
}

void FollowCamera::onLateUpdate() {
    Entity* followed = target.get();
    if (!followed || !settingsUsable()) return;
    const auto seconds = static_cast<float>(engine().clock().deltaTime());
    // The target as drawn, not as last stepped, or a car between physics steps judders against the view.
    const DrawnPlacement drawn = DrawnPlacement::of(engine().services());
    const Vec3 origin = drawn.position(followed->transform());
    const float wantedHeading = headingOf(drawn.rotation(followed->transform())), wantedLookY = origin.y + lookHeight;
    const bool back = lookingBack();
    if (snapped_) {
        swingTowards(wantedHeading, seconds);
        lookY_ += (wantedLookY - lookY_) * share(heightDamping, seconds);
    } else {
        heading_ = wantedHeading;
        headingSpeed_ = 0;
        lookY_ = wantedLookY;
    }
    const Vec3 lookPoint{origin.x, lookY_, origin.z};
    const float facing = heading_ + (back ? 180.0f : 0.0f);
    const Vec3 above = lookPoint + Quat::angleAxis(facing, Vec3::up()) * Vec3{0, 0, -distance} + Vec3{0, height, 0};

    // The arm starts at the target's own look point, not the smoothed one, which may lag into the ground.
    const Vec3 armStart = origin + Vec3{0, lookHeight, 0};
    // In at once, so that nothing comes between the camera and the target; out gently.
    const bool cut = !snapped_ || back != wasLookingBack_;
    const float ease = 1 - share(returnDamping, seconds);
    const float duck = ducking(*followed, armStart, above);
    duck_ = cut ? duck : std::max(duck, duck_ * ease);
    const Vec3 wanted{above.x, above.y - (above.y - armStart.y) * duck_, above.z};
    const float arm = Vec3::distance(armStart, wanted);
    const float shortBy = arm - clearReach(*followed, armStart, wanted, kAllLayers);
    pull_ = cut ? shortBy : std::max(shortBy, pull_ * ease);
    const Vec3 at = arm > 0 ? armStart + (wanted - armStart) * ((arm - pull_) / arm) : armStart;

    transform().setPosition(at);
    const Vec3 view = lookPoint - at;
    transform().setRotation(view.length() > 1e-3f ? Quat::lookRotation(view) : Quat::angleAxis(facing, Vec3::up()));
    if (auto* camera = entity().getComponent<Camera>(); camera && camera->fieldOfView() != fieldOfView)
        camera->setFieldOfView(fieldOfView);
    snapped_ = true;
    wasLookingBack_ = back;
}

// A critically damped spring, stepped exactly for any frame time. At twice the easing rate it trails a
// steady turn by as much as the easing did, but its speed, not its place, is what the target's steps move.
void FollowCamera::swingTowards(float wantedHeading, float seconds) {
    const float rate = 2 * turnDamping;
    if (rate <= 0 || seconds <= 0) return;
    const float off = -turnBetween(heading_, wantedHeading);  // where the camera is, from where it wants to be
    const float decay = std::exp(-rate * seconds);
    const float carry = (headingSpeed_ + rate * off) * seconds;
    heading_ = wantedHeading + (off + carry) * decay;
    headingSpeed_ = (headingSpeed_ - rate * carry) * decay;
}

float FollowCamera::headingOf(Quat rotation) const {
    const Vec3 forward = rotation * Vec3::forward();
    // A target pointing almost straight up or down (a car on its nose) has no heading worth turning to.
    if (std::hypot(forward.x, forward.z) < 0.2f) return heading_;
    return std::atan2(forward.x, forward.z) * kDegreesPerRadian;
}

float FollowCamera::clearReach(const Entity& followed, Vec3 from, Vec3 wanted, LayerMask layers) const {
    const Vec3 arm = wanted - from;
    const float length = arm.length();
    if (length < 1e-4f || !engine().services().has<Physics>()) return length;
    const Physics& physics = engine().services().get<Physics>();
    const auto hit = physics.sphereCast(from, collisionRadius, arm, length, {layers, TriggerHits::Skip, &followed});
    return hit ? hit->distance : length;
}

float FollowCamera::ducking(const Entity& followed, Vec3 from, Vec3 wanted) const {
    const float reach = clearReach(followed, from, wanted, kAllLayers);
    // Only what the camera alone meets (a crown) sends it under; a wall or a hill pulls it in as before.
    if (reach >= clearReach(followed, from, wanted, kPhysicalLayers) - 1e-3f) return 0;
    const Vec3 low{wanted.x, from.y, wanted.z};
    return clearReach(followed, from, low, kAllLayers) > reach + kDuckGain ? 1.0f : 0.0f;
}

std::string FollowCamera::settingsProblem() const {
    return ProblemReport::firstBroken({
        {"distance", distance, finiteAtLeast(distance, 0), "a finite number of 0 or more metres"},
        {"height", height, std::isfinite(height), "a finite number of metres"},
        {"lookHeight", lookHeight, std::isfinite(lookHeight), "a finite number of metres"},
        {"fieldOfView", fieldOfView, fieldOfView > 0 && fieldOfView < 180, "between 0 and 180 degrees"},
        {"turnDamping", turnDamping, finiteAtLeast(turnDamping, 0), "a finite rate of 0 or more"},
        {"heightDamping", heightDamping, finiteAtLeast(heightDamping, 0), "a finite rate of 0 or more"},
        {"returnDamping", returnDamping, finiteAtLeast(returnDamping, 0), "a finite rate of 0 or more"},
        {"collisionRadius", collisionRadius, std::isfinite(collisionRadius) && collisionRadius > 0,
         "a finite number of metres above 0"},
    });
}

bool FollowCamera::settingsUsable() {
    return problems_.clear(log(), "FollowCamera on '" + entity().name() + "' stays where it is", settingsProblem());
}

void FollowCamera::describe(Inspector& in) {
    in.field("target", target);
    in.field("distance", distance);
    in.field("height", height);
    in.field("lookHeight", lookHeight);
    in.field("fieldOfView", fieldOfView);
    in.field("turnDamping", turnDamping);
    in.field("heightDamping", heightDamping);
    in.field("returnDamping", returnDamping);
    in.field("collisionRadius", collisionRadius);
    in.field("lookBackAction", lookBackAction);
    in.field("lookBack", lookBack);
    in.op("snap", &FollowCamera::snap);
}

}  // namespace engine
