#pragma once
// A third-person camera that follows a target entity, the car or the person on foot: behind it and above
// it, swinging round after it as it turns and rising and falling after it, at rates that hold whatever the
// frame rate. Its swing gathers and loses speed smoothly (a critically damped spring), so a target whose
// heading moves in the steps of the physics, or starts and stops turning, does not jolt the view. While the look-back action is held (or lookBack is set) it looks back from in front of the
// target. It never shows the target from behind a wall or from under the ground: a sphere cast from the
// target to where the camera wants to be pulls the camera in front of whatever is in the way, the shapes
// on the camera layer too (tree crowns, roofs), passing through trigger volumes and the target's own
// colliders, and it eases back out once the way is clear. Where only a shape of the camera layer is in the
// way, such as a crown over the road, it drops to the height of the look point to see under it, rather
// than being pulled in over the target, and rises again once the view over it is clear.
//
// It moves in onLateUpdate, after the frame's physics and scripts have moved the target, and sets the field
// of view of a Camera on its entity. It follows the target where it is drawn (see DrawnPlacement), between
// its physics steps, so that the two move together on screen. A camera without a target stays where it
// is. Settings it cannot use (not finite, or out of range) leave it where it is with one error line naming
// the setting.
#include <string>

#include "platform/engine/entity.h"
#include "platform/engine/quat.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/engine/vec3.h"
#include "platform/physics/collision_layers.h"
#include "platform/vehicle/problem_report.h"

namespace engine {

class FollowCamera : public SceneScript {
public:
    // Where the camera sits and what it sees: ready-made for a car and for a person on foot.
    struct Framing {
        float distance;     // m behind the target, measured on the level
        float height;       // m above the look point
        float lookHeight;   // m above the target's origin: the point the camera aims at
        float fieldOfView;  // degrees, vertical
    };
    static constexpr Framing kCarFraming{6.5f, 1.8f, 1.2f, 60};
    static constexpr Framing kOnFootFraming{3.4f, 0.8f, 1.5f, 55};

    Ref<Entity> target;
    float distance = kCarFraming.distance;
    float height = kCarFraming.height;
    float lookHeight = kCarFraming.lookHeight;
    float fieldOfView = kCarFraming.fieldOfView;
    // Rates in 1/s: the share of what is left that goes each second is 1 - e^-rate. 0 stays put.
    // Swinging round behind a target that turns: it trails a steady turn by the turn's rate over this, as
    // a plain easing at this rate would.
    float turnDamping = 4;
    float heightDamping = 5;  // following a target up and down (a car on its springs, a bump)
    float returnDamping = 3;  // easing back out after an obstacle pulled the camera in
    // The camera's own size against walls and terrain: keep it at least the camera's near clip distance.
    float collisionRadius = 0.35f;
    std::string lookBackAction = "LookBack";  // an Input action; unbound, the key of that name
    bool lookBack = false;

    void frame(const Framing& framing);
    // Jumps to where the camera wants to be now, skipping the smoothing: after a cut or a teleport.
    void snap() { snapped_ = false; }
    bool lookingBack() const;

    void onLateUpdate() override;
    void describe(Inspector& in) override;

private:
    // The problem with the settings, or an empty text.
    std::string settingsProblem() const;
    bool settingsUsable();
    float headingOf(Quat rotation) const;
    void swingTowards(float wantedHeading, float seconds);
    // How far from `from` towards `wanted` the camera can go without touching anything on `layers` but
    // the target.
    float clearReach(const Entity& followed, Vec3 from, Vec3 wanted, LayerMask layers) const;
    // 1 when only the camera layer stands between `from` and `wanted` and the view is clearer lower down.
    float ducking(const Entity& followed, Vec3 from, Vec3 wanted) const;

    static constexpr float kDuckGain = 0.5f;  // m of view the lower camera must gain to be worth the drop

    bool snapped_ = false;
    bool wasLookingBack_ = false;
    float heading_ = 0;       // degrees about the vertical, as the camera follows it
    float headingSpeed_ = 0;  // degrees a second
    float lookY_ = 0;    // the look point's height, as the camera follows it
    float pull_ = 0;     // m short of the whole arm, where an obstacle pulled the camera in
    float duck_ = 0;     // 0 at its height over the look point to 1 down at the look point's height
    ProblemReport problems_;
};

}  // namespace engine
