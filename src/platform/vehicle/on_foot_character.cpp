/*
 * Moves an upright capsule by casting it through the physics world and writing the result to the
 * transform. Each physics step checks the settings, fits the collider, pushes the capsule out of
 * overlaps and turns it, then tries a move made of a lift, a walk and a descent. The speeds are
 * taken from the distance really covered, and whether that move ended on ground decides the lift,
 * snap and fall of the next step. The casts work on the capsule's centre, not the entity's origin,
 * and need the sweeper and the filter set beforehand.
 */
#include "platform/vehicle/on_foot_character.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/engine/value_check.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/capsule_sweeper.h"

namespace engine {

namespace {

constexpr float kDegreesPerRadian = 180 / std::numbers::pi_v<float>;
// The gap kept between the capsule and what it stands on or walks against, so that every cast starts
// clear of it: Bullet's sweeps report nothing useful from a touching start.
constexpr float kSkin = 0.01f;
// Bounds the work in a corner, where one slide leads into the next surface; motion still left
// after the last round is dropped.
constexpr int kSlideRounds = 4;
constexpr float kFastestFall = 50;  // m/s, about a person's terminal speed
constexpr Vec3 kUp = Vec3::up();

bool finiteAtLeast(float value, float least) { return std::isfinite(value) && value >= least; }

}  // namespace

// Where a move ends. The centre is the capsule's, half the height plus the skin above the entity's
// origin.
struct OnFootCharacter::Landing {
    Vec3 center;
    bool grounded = false;
    bool steep = false;  // came down on ground too steep to stand on
};

OnFootCharacter::OnFootCharacter() = default;
OnFootCharacter::~OnFootCharacter() = default;

void OnFootCharacter::onCreate() {
    // With unusable settings nothing is fitted here; onPhysicsStep fits the collider once they are
    // mended.
    if (settingsProblem().empty()) fitCollider();
}

void OnFootCharacter::onPhysicsStep() {
    if (!usable()) return;
    fitCollider();
    PhysicsWorld& world = engine().services().get<PhysicsWorld>();
    // Rebuilt each step, so a change of the collider's layer counts from the next one. The casts
    // below all read it, so it has to be set before escape().
    filter_ = {world.layers().maskOf(collider_->layer()), TriggerHits::Skip, &entity()};
    const auto seconds = static_cast<float>(engine().clock().deltaTime());
    Transform& t = transform();
    // For a height of 1.8 the centre is 0.9 + 0.01 = 0.91 m above the origin; the same offset
    // comes off again when the position is set.
    Vec3 center = t.position() + kUp * (height / 2 + kSkin);
    center += sweeper_->escape(world, center, filter_);  // something moved into it

    const Input& input = engine().input();
    const float turn = playerInControl_ ? std::clamp(input.axis("Horizontal"), -1.0f, 1.0f) : 0;
    const float pace = playerInControl_ ? std::clamp(input.axis("Vertical"), -1.0f, 1.0f) : 0;
    const Vec3 forward = t.forward();
    // The heading runs from +z towards +x, so facing along +x is 90 degrees. Building the rotation
    // from the heading alone drops any pitch or roll the transform has picked up.
    const float heading = std::atan2(forward.x, forward.z) * kDegreesPerRadian + turnBy(turn, seconds);
    const Quat facing = Quat::angleAxis(heading, kUp);
    const Vec3 ahead = facing * Vec3::forward();
    const Vec3 walk = ahead * (pace * (pace >= 0 ? walkSpeed : backwardSpeed) * seconds);

    // Standing holds the speed at 0, so none builds up to be released on walking off a ledge. In
    // the air gravity is added before the move, and the fall is capped.
    verticalSpeed_ =
        grounded_ ? 0 : std::max(verticalSpeed_ + Vec3::dot(world.gravity(), kUp) * seconds, -kFastestFall);
    const float fall = std::max(0.0f, -verticalSpeed_ * seconds);
    // On the ground it steps up before walking and keeps to the ground after; a step up that lands on
    // ground too steep to stand on is a wall climbed, so the walk is tried again without it.
    const float step = grounded_ ? stepHeight : 0;
    Landing landing = walkFrom(world, center, walk, step, fall, step);
    // The second try starts from the same centre: walkFrom only computes, and the transform has
    // not been touched yet.
    if (landing.steep && step > 0) landing = walkFrom(world, center, walk, 0, fall, step);

    const Vec3 moved = landing.center - center;
    const float over = std::hypot(moved.x, moved.z);
    // Measured from the move itself, so pushing straight into a wall gives about 0 at full input.
    // The push from escape() is not counted, as center already holds it.
    speed_ = seconds > 0 ? over / seconds : 0;
    grounded_ = landing.grounded;
    // A fall that was held up keeps only the speed it really reached, and a move upward counts as
    // 0.
    verticalSpeed_ = grounded_ || seconds <= 0 ? 0 : std::min(0.0f, moved.y / seconds);
    t.setPosition(landing.center - kUp * (height / 2 + kSkin));
    t.setRotation(facing);
    // The distance is negative when the move goes against the facing, as in walking backward.
    if (WalkCycle* cycle = walkCycle.get()) cycle->advance(Vec3::dot(moved, ahead) < 0 ? -over : over, seconds);
}

float OnFootCharacter::turnBy(float turn, float seconds) {
    const float wanted = turn * turnSpeed;
    const float before = turnRate_;
    // With 180 degrees a second and a ramp of 0.12 s, a step of 0.02 s changes the rate by at most
    // 30; from rest that turns it by 15 * 0.02 = 0.3 degrees. Without a ramp the wanted rate is
    // reached at once. The fabs keeps the clamp's bounds in order for a negative turnSpeed.
    const float step = turnRamp > 0 ? std::fabs(turnSpeed) / turnRamp * seconds : std::fabs(wanted - turnRate_);
    turnRate_ = turnRate_ + std::clamp(wanted - turnRate_, -step, step);
    // The rate changes steadily over the step, so the turn is its mean times the step.
    return (before + turnRate_) / 2 * seconds;
}

OnFootCharacter::Landing OnFootCharacter::walkFrom(const PhysicsWorld& world, Vec3 center, Vec3 walk, float rise,
                                                   float fall, float snap) const {
    float lifted = rise;
    if (rise > 0)
        if (auto hit = sweeper_->sweep(world, center, center + kUp * rise, filter_))
            lifted = std::max(0.0f, hit->fraction * rise - kSkin);  // a ceiling
    const Landing walked = slide(world, center + kUp * lifted, walk, Slide::Walk);
    // The descent takes back the lift really achieved, which a low ceiling may have cut. The
    // bottom is measured before the lift, so stepEdge judges a ledge from where the step began.
    return settle(world, walked.center, lifted + fall, snap, center.y - height / 2);
}

OnFootCharacter::Landing OnFootCharacter::settle(const PhysicsWorld& world, Vec3 at, float drop, float snap,
                                                 float bottom) const {
    const float reach = drop + snap;
    bool steep = false;
    if (reach > 0) {
        if (auto hit = sweeper_->sweep(world, at, at - kUp * reach, filter_)) {
            // The fraction is of the whole reach: 0.5 of 0.7 m less the skin lowers the centre by
            // 0.34 m.
            const Vec3 landed = at - kUp * std::max(0.0f, hit->fraction * reach - kSkin);
            if (walkable(hit->normal) || stepEdge(world, *hit, landed, bottom)) return {landed, true, false};
            // Something steep below: standing at its foot is standing all the same.
            steep = true;
            // Sliding down the steep ground may still end on walkable ground within reach. It is
            // marked steep all the same, which makes onPhysicsStep try again without the lift.
            if (Landing slid = slide(world, at, kUp * -reach, Slide::Fall); slid.grounded)
                return {slid.center, true, true};
        }
    }
    // With no footing in reach only the drop is taken; adding the snap here would pull the capsule
    // down faster than it falls.
    Landing fallen = slide(world, at, kUp * -drop, Slide::Fall);
    fallen.steep = steep;
    return fallen;
}

bool OnFootCharacter::stepEdge(const PhysicsWorld& world, const CapsuleSweeper::Hit& hit, Vec3 center,
                               float bottom) const {
    if (hit.point.y - bottom > stepHeight) return false;
    const Vec3 inward = Vec3{hit.point.x - center.x, 0, hit.point.z - center.z}.normalized();
    // Just past the touch and a little above: even a steep slope is still below there.
    const Vec3 above = hit.point + inward * 0.005f + kUp * 0.03f;
    // The ray runs from 3 cm above the touch to 3 cm below it, so it finds a ledge's top but not
    // ground further down.
    const auto ground = world.raycast(above, -kUp, 0.06f, filter_);
    return ground && walkable(ground->normal);
}

OnFootCharacter::Landing OnFootCharacter::slide(const PhysicsWorld& world, Vec3 from, Vec3 motion, Slide mode) const {
    Landing out{from};
    Vec3 left = motion;
    for (int round = 0; round < kSlideRounds && left.length() > 1e-5f; ++round) {
        const auto hit = sweeper_->sweep(world, out.center, out.center + left, filter_);
        if (!hit) {
            out.center += left;
            break;
        }
        const float length = left.length();
        // Stops a skin short of the touch, but never moves backward when already closer than that.
        const Vec3 travelled = left * (std::max(0.0f, hit->fraction * length - kSkin) / length);
        out.center += travelled;
        left -= travelled;
        Vec3 normal = hit->normal;
        if (mode == Slide::Fall && walkable(normal)) {
            out.grounded = true;
            break;
        }
        if (mode == Slide::Walk) {
            normal = Vec3{normal.x, 0, normal.z}.normalized();  // what it walks into holds it back, never lifts it
            // A level floor or ceiling has no sideways part to slide along, so the walk ends
            // there.
            if (normal == Vec3::zero()) break;
        }
        // Takes out the part of the motion that runs into the surface: (0.03, 0, 0.04) against a
        // normal of (0, 0, -1) leaves (0.03, 0, 0).
        left -= normal * Vec3::dot(left, normal);
    }
    return out;
}

bool OnFootCharacter::walkable(Vec3 normal) const {
    // A unit normal's y is the cosine of the slope. For a limit of 45 degrees it must reach about
    // 0.707: a slope of 40 has 0.766 and passes, one of 50 has 0.643 and does not. The small
    // allowance keeps rounding from refusing a slope right at the limit.
    return normal.y >= std::cos(slopeLimit / kDegreesPerRadian) - 1e-4f;
}

void OnFootCharacter::fitCollider() {
    Collider* collider = collider_.get();
    if (!collider) {
        // Takes the first collider that is not a trigger, so a trigger volume on the same entity
        // keeps its shape.
        for (Collider* c : entity().getComponents<Collider>())
            if (!c->isTrigger() && !collider) collider = c;
        if (!collider) collider = &entity().addComponent<Collider>();
        collider_ = collider;
    }
    if (collider->shape() != ColliderShape::Capsule) collider->setShape(ColliderShape::Capsule);
    if (collider->radius() != radius) collider->setRadius(radius);
    if (collider->height() != height) collider->setHeight(height);
    // The same offset as the centre used for the casts, so the collider others meet lies where the
    // sweeps put it.
    if (const Vec3 middle{0, height / 2 + kSkin, 0}; collider->center() != middle) collider->setCenter(middle);
    RigidBody* body = entity().getComponent<RigidBody>();
    if (!body) body = &entity().addComponent<RigidBody>();
    if (!body->isKinematic()) body->setKinematic(true);
    // A sweeper is built for one radius and height, so a change to either setting needs a new one.
    if (!sweeper_ || sweeper_->radius() != radius || sweeper_->height() != height)
        sweeper_ = std::make_unique<CapsuleSweeper>(radius, height);
}

std::string OnFootCharacter::settingsProblem() const {
    // The order matters, as only the first broken rule is told: a bad radius would also upset the
    // height's rule, so it comes before it.
    return ProblemReport::firstBroken({
        {"walkSpeed", walkSpeed, finiteAtLeast(walkSpeed, 0), "a finite number of 0 or more m/s"},
        {"backwardSpeed", backwardSpeed, finiteAtLeast(backwardSpeed, 0), "a finite number of 0 or more m/s"},
        {"turnSpeed", turnSpeed, std::isfinite(turnSpeed), "a finite number of degrees a second"},
        {"turnRamp", turnRamp, finiteAtLeast(turnRamp, 0), "a finite number of 0 or more seconds"},
        {"radius", radius, std::isfinite(radius) && radius > 0, "a finite number of metres above 0"},
        {"height", height, std::isfinite(height) && height >= 2 * radius,
         "a finite number of metres, at least twice the radius"},
        {"stepHeight", stepHeight, finiteAtLeast(stepHeight, 0) && stepHeight < height / 2,
         "a finite number of 0 or more metres, below half the height"},
        {"slopeLimit", slopeLimit, finiteAtLeast(slopeLimit, 0) && slopeLimit < 90, "from 0 up to 90 degrees"},
    });
}

bool OnFootCharacter::usable() {
    std::string problem = settingsProblem();
    if (problem.empty() && !engine().services().has<PhysicsWorld>()) problem = "there is no physics world to walk in";
    // Called with an empty problem too, since its answer is what lets the step go on.
    return problems_.clear(log(), "OnFootCharacter on '" + entity().name() + "' stands still", std::move(problem));
}

void OnFootCharacter::describe(Inspector& in) {
    in.field("walkSpeed", walkSpeed);
    in.field("backwardSpeed", backwardSpeed);
    in.field("turnSpeed", turnSpeed);
    in.field("turnRamp", turnRamp);
    in.field("radius", radius);
    in.field("height", height);
    in.field("stepHeight", stepHeight);
    in.field("slopeLimit", slopeLimit);
    in.field("walkCycle", walkCycle);
    in.readOnly("grounded", grounded_);
    in.readOnly("speed", speed_);
    in.readOnly("playerInControl", playerInControl_);
}

}  // namespace engine
