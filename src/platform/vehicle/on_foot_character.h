#pragma once
// The player on foot: an upright capsule, standing on its entity's origin, that walks forward and back on
// the "Vertical" axis and turns on the "Horizontal" axis, with gravity. It turns at a steady rate, reached
// and left over a short ramp, so that a tap turns it by about as much as it was held and the view following
// it swings round without a jolt. It steps up ledges no higher than
// stepHeight, walks up and down slopes no steeper than slopeLimit, slides off steeper ones, stops at walls
// and slides along those it meets at a slant, and is pushed out of whatever moves into it.
//
// It moves itself by casting its capsule through the physics world as the last step left it, in
// onPhysicsStep, and sets its transform; the world then carries its collider there as a kinematic body.
// The capsule keeps a centimetre clear of the ground, so its entity's origin is where the soles touch.
// That collider (a capsule Collider and a kinematic RigidBody, made on creation where the entity has
// none) is what trigger volumes and other bodies meet, so a get-in volume or a goal hears the character
// enter and leave under its entity's tag; the game tags it. A walk cycle, when given, swings the model's
// limbs as far as the character walks.
//
// Settings it cannot use (not finite, or out of range) or a missing physics world stop it where it
// stands, with one error line naming the problem.
#include <memory>
#include <string>

#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/engine/vec3.h"
#include "platform/physics/query_filter.h"
#include "platform/vehicle/capsule_sweeper.h"
#include "platform/vehicle/problem_report.h"
#include "platform/vehicle/walk_cycle.h"

namespace engine {

class Collider;
class PhysicsWorld;

class OnFootCharacter : public SceneScript {
public:
    float walkSpeed = 2.6f;      // m/s forward at full "Vertical"
    float backwardSpeed = 1.4f;  // m/s backward at full reverse
    float turnSpeed = 180;       // degrees a second at full "Horizontal"; positive turns right
    float turnRamp = 0.12f;      // seconds from standing to the full turn rate, and back
    float radius = 0.32f;        // m
    float height = 1.8f;         // m, end to end
    float stepHeight = 0.35f;    // m: the highest ledge it steps up on
    float slopeLimit = 45;       // degrees from level: the steepest ground it stands and walks on
    Ref<WalkCycle> walkCycle;

    OnFootCharacter();
    ~OnFootCharacter() override;

    // Whether the player's axes walk and turn it; while not, it stands where it is (and still falls).
    void setPlayerInControl(bool inControl) { playerInControl_ = inControl; }
    bool playerInControl() const { return playerInControl_; }

    bool grounded() const { return grounded_; }
    // Over the ground, in m/s, in the last step: what the walk cycle is shown.
    float speed() const { return speed_; }
    float verticalSpeed() const { return verticalSpeed_; }
    // Degrees a second, as it turns now.
    float turnRate() const { return turnRate_; }

    void onCreate() override;
    void onPhysicsStep() override;
    void describe(Inspector& in) override;

private:
    struct Landing;
    enum class Slide { Walk, Fall };

    // The problem with the settings, or an empty text.
    std::string settingsProblem() const;
    bool usable();
    // The heading's change over `seconds`, the turn rate ramping towards `turn` of turnSpeed.
    float turnBy(float turn, float seconds);
    void fitCollider();
    bool walkable(Vec3 normal) const;
    // The centre after stepping up by at most `rise`, walking `walk`, and coming down by `fall` and what it
    // rose, or by as far as `snap` more where there is ground to stand on.
    Landing walkFrom(const PhysicsWorld& world, Vec3 center, Vec3 walk, float rise, float fall, float snap) const;
    // The centre after dropping `drop`, or more by as far as `snap` when there is ground to stand on there.
    // `bottom` is the height of the capsule's bottom before the step.
    Landing settle(const PhysicsWorld& world, Vec3 at, float drop, float snap, float bottom) const;
    // Whether a slanted touch is the edge of something to step onto rather than a steep slope: no higher
    // than a step above `bottom`, with ground to stand on just past it. The round bottom rests on such an
    // edge at a slant while the capsule moves onto it.
    bool stepEdge(const PhysicsWorld& world, const CapsuleSweeper::Hit& hit, Vec3 center, float bottom) const;
    // Moves the centre as far along `motion` as it goes, sliding along what it meets: walking slides only
    // sideways (a wall does not lift it), falling slides down steep ground and stops on walkable ground.
    Landing slide(const PhysicsWorld& world, Vec3 from, Vec3 motion, Slide mode) const;

    Ref<Collider> collider_;
    std::unique_ptr<CapsuleSweeper> sweeper_;
    QueryFilter filter_;  // what its casts may hit, as of this step
    bool playerInControl_ = true;
    bool grounded_ = false;
    float speed_ = 0;
    float verticalSpeed_ = 0;
    float turnRate_ = 0;
    ProblemReport problems_;
};

}  // namespace engine
