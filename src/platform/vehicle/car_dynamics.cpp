#include "platform/vehicle/car_dynamics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/surface_grip.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kAirDensity = 1.225f;
// The spring at rest uses at most this share of the travel, leaving the rest for bumps; a softer one is
// preloaded.
constexpr float kMostSag = 0.45f;
// Past full bump the stop is this many times stiffer than the spring.
constexpr float kBumpStop = 12;
// The slip angle (rad) at which a tyre gives its peak side grip: below it the grip rises with the angle.
constexpr float kPeakSlipAngle = 0.12f;
// Of the sideways speed a gripping tyre takes away in one step: less than all, so that four tyres that
// each take their share do not overshoot and shake the car.
constexpr float kSideTake = 0.6f;
// Sliding this fast (m/s) is a full skid.
constexpr float kFullSlip = 6;
// A wheel's turning mass: its share of the car's weight on a tyre of that radius.
constexpr float kWheelMassShare = 0.018f;
// Above this speed (m/s) over the ground a wheel's foot brake eases before it locks.
constexpr float kAntiLockFrom = 2;
// Brakes share: more at the front, which carries more under braking; the handbrake is rear only.
constexpr float kFrontBrake = 1.15f, kRearBrake = 0.85f, kHandbrake = 2.2f;

float sign(float x) { return x < 0 ? -1.0f : 1.0f; }

}  // namespace

struct CarDynamics::Contact {
    bool hit = false;
    btVector3 point{0, 0, 0}, normal{0, 1, 0};
    const btCollisionObject* ground = nullptr;
    float rawCompression = 0;  // may pass the travel: then the bump stop works
    float force = 0;
};

CarDynamics::Setup CarDynamics::Setup::of(const VehicleDesign& design) {
    Setup s;
    s.handling = design.handling;
    const VehicleShape& shape = design.shape;
    s.wheelRadius = shape.wheelRadius;
    s.centerOfMass = {0, design.handling.centerOfMassHeight, 0};
    const float travel = design.handling.suspensionTravel;
    const float load = design.handling.mass * kGravity / kWheels;
    float sag = load / design.handling.suspensionStiffness;
    if (sag > kMostSag * travel) {
        sag = kMostSag * travel;
        s.preload = load - design.handling.suspensionStiffness * sag;
    }
    s.restLength = travel - sag;
    const float x = shape.track / 2, z = shape.wheelbase / 2, y = shape.wheelRadius + s.restLength;
    s.mounts = {Vec3{-x, y, z}, Vec3{x, y, z}, Vec3{-x, y, -z}, Vec3{x, y, -z}};
    return s;
}

CarDynamics::CarDynamics(btRigidBody& chassis, const btCollisionWorld& world, const Setup& setup)
    : chassis_(chassis), rays_(world, &chassis), setup_(setup), drivetrain_(setup.handling, setup.wheelRadius) {
    resetWheels();
}

void CarDynamics::resetWheels() {
    for (Wheel& wheel : wheels_) {
        wheel.spin = 0;
        wheel.length = setup_.restLength;
        wheel.compression = setup_.handling.suspensionTravel - setup_.restLength;
        wheel.contact = false;
        wheel.slip = wheel.slipSpeed = 0;
    }
}

void CarDynamics::updateAction(btCollisionWorld*, btScalar seconds) {
    if (seconds <= 0) return;
    std::array<Contact, kWheels> contacts;
    castRays(contacts);
    springForces(contacts, seconds);

    // The engine turns with the driven wheels; each driven axle's part of the torque goes to its wheels by
    // the weight on them (a limited-slip differential), so that the inner wheel, light in a turn, does not
    // spin the engine's torque away.
    const float front = std::max(controls.frontDrive, 0.0f), rear = std::max(controls.rearDrive, 0.0f);
    const float shares = std::max(front + rear, 1e-3f);
    const float spin = (front * (wheels_[0].spin + wheels_[1].spin) + rear * (wheels_[2].spin + wheels_[3].spin)) / (2 * shares);
    const btVector3 forward = chassis_.getCenterOfMassTransform().getBasis().getColumn(2);
    const float road = chassis_.getLinearVelocity().dot(forward) / setup_.wheelRadius;
    const float torque = drivetrain_.step(seconds, spin, road, controls.throttle, controls.reverse);
    const float brake = std::clamp(controls.brake, 0.0f, 1.0f) * setup_.handling.brakeTorque;
    const float handbrake = std::clamp(controls.handbrake, 0.0f, 1.0f) * setup_.handling.brakeTorque * kHandbrake;
    for (int i = 0; i < kWheels; ++i) {
        const bool isFront = i < 2;
        const float pair = contacts[i].force + contacts[i ^ 1].force;
        const float share = pair > 0 ? contacts[i].force / pair : 0.5f;
        drive_[i] = torque * (isFront ? front : rear) / shares * share;
        brake_[i] = isFront ? brake * kFrontBrake : brake * kRearBrake + handbrake;
        antiLock_[i] = isFront || handbrake <= 0;  // the handbrake locks the rear wheels on purpose
    }
    tyreForces(contacts, seconds);
    airDrag(seconds);
}

void CarDynamics::castRays(std::array<Contact, kWheels>& contacts) {
    const btTransform& body = chassis_.getCenterOfMassTransform();
    const btVector3 down = -body.getBasis().getColumn(1);
    const float travel = setup_.handling.suspensionTravel, reach = travel + setup_.wheelRadius;
    rays_.clearHits();
    for (int i = 0; i < kWheels; ++i) {
        const btVector3 mount = body * toBullet(setup_.mounts[i] - setup_.centerOfMass);
        btVehicleRaycaster::btVehicleRaycasterResult result;
        Contact& c = contacts[i];
        c.ground = static_cast<const btCollisionObject*>(rays_.castRay(mount, mount + down * reach, result));
        c.hit = c.ground != nullptr;
        Wheel& wheel = wheels_[i];
        wheel.contact = c.hit;
        if (!c.hit) {
            wheel.length = travel;
            continue;
        }
        c.point = result.m_hitPointInWorld;
        c.normal = result.m_hitNormalInWorld;
        const float length = result.m_distFraction * reach - setup_.wheelRadius;
        c.rawCompression = travel - length;
        wheel.length = std::clamp(length, 0.0f, travel);
        wheel.surface = PhysicsWorld::surfaceAt(*c.ground, fromBullet(c.point));
    }
}

void CarDynamics::springForces(std::array<Contact, kWheels>& contacts, float seconds) {
    const VehicleHandling& h = setup_.handling;
    const btVector3 centre = chassis_.getCenterOfMassPosition();
    std::array<float, kWheels> compression{};
    for (int i = 0; i < kWheels; ++i) {
        Wheel& wheel = wheels_[i];
        const Contact& c = contacts[i];
        compression[i] = c.hit ? std::clamp(c.rawCompression, 0.0f, h.suspensionTravel) : 0;
        wheel.compression = compression[i];
        if (!c.hit) continue;
        // The damper feels how fast the body closes on the ground there, not the step-to-step change of
        // the ray's length, which jumps when a wheel lands or a ray is a little off.
        const float rate = -closingVelocity(c, centre).dot(c.normal);
        float force = setup_.preload + h.suspensionStiffness * compression[i] + h.suspensionDamping * rate;
        if (c.rawCompression > h.suspensionTravel)
            force += kBumpStop * h.suspensionStiffness * (c.rawCompression - h.suspensionTravel);
        contacts[i].force = force;
    }
    // A roll bar pushes the more compressed wheel of an axle down and lifts the other.
    for (int axle = 0; axle < kWheels; axle += 2) {
        const float twist = h.antiRoll * (compression[axle] - compression[axle + 1]);
        if (contacts[axle].hit) contacts[axle].force += twist;
        if (contacts[axle + 1].hit) contacts[axle + 1].force -= twist;
    }
    for (int i = 0; i < kWheels; ++i) {
        Contact& c = contacts[i];
        c.force = c.hit ? std::max(c.force, 0.0f) : 0;  // a spring pushes; it never pulls the car down
        if (c.force > 0) chassis_.applyImpulse(c.normal * (c.force * seconds), c.point - centre);
    }
}

btVector3 CarDynamics::closingVelocity(const Contact& c, const btVector3& centre) const {
    btVector3 velocity = chassis_.getVelocityInLocalPoint(c.point - centre);
    const btRigidBody* ground = btRigidBody::upcast(c.ground);
    if (ground && ground->getInvMass() > 0)
        velocity -= ground->getVelocityInLocalPoint(c.point - ground->getCenterOfMassPosition());
    return velocity;
}

void CarDynamics::tyreForces(std::array<Contact, kWheels>& contacts, float seconds) {
    const btTransform& body = chassis_.getCenterOfMassTransform();
    const btVector3 forward = body.getBasis().getColumn(2), right = body.getBasis().getColumn(0);
    const btVector3 centre = body.getOrigin();
    const float radius = setup_.wheelRadius;
    const float inertia = kWheelMassShare * setup_.handling.mass * radius * radius;
    const float spinMass = inertia / (radius * radius);  // the wheel's turning mass felt at the tread
    int touching = 0;
    for (const Contact& c : contacts) touching += c.hit && c.force > 0 ? 1 : 0;

    for (int i = 0; i < kWheels; ++i) {
        Wheel& wheel = wheels_[i];
        const Contact& c = contacts[i];
        if (!c.hit || c.force <= 0) {
            freeSpin(wheel, drive_[i], brake_[i], seconds);
            wheel.slip = wheel.slipSpeed = 0;
            continue;
        }
        const float steer = i < 2 ? controls.steer : 0;
        const btVector3 heading = forward * std::cos(steer) + right * std::sin(steer);
        btVector3 along = heading - c.normal * heading.dot(c.normal);
        if (along.length2() < 1e-6f) continue;  // the wheel stands on its tread's edge against a wall
        along.normalize();
        const btVector3 side = c.normal.cross(along);

        const btVector3 arm = c.point - centre;
        const btVector3 velocity = closingVelocity(c, centre);
        const btRigidBody* ground = btRigidBody::upcast(c.ground);
        const float rolling = velocity.dot(along), sliding = velocity.dot(side);
        const float longMass = 1 / chassis_.computeImpulseDenominator(c.point, along) / static_cast<float>(touching);
        const float sideMass = 1 / chassis_.computeImpulseDenominator(c.point, side) / static_cast<float>(touching);

        const SurfaceGrip grip = SurfaceGrip::of(wheel.surface);
        const float peak = setup_.handling.grip * grip.grip * c.force;

        // Rolling with the ground: the car's share and the wheel move as one, pushed by the engine and
        // held by the brakes and the ground's rolling resistance, which can hold it still but not reverse it.
        const float together = longMass + spinMass;
        float common = (longMass * rolling + spinMass * wheel.spin * radius + seconds * drive_[i] / radius) / together;
        const float hold = seconds * (brake_[i] / radius + grip.rolling * c.force);
        common = std::fabs(common) * together <= hold ? 0 : common - sign(common) * hold / together;
        float longForce = longMass * (common - rolling) / seconds;

        // Sideways the tyre grips by its slip angle, and at low speed takes away most of the sideways motion.
        const float angle = std::atan2(std::fabs(sliding), std::max(std::fabs(rolling), 0.5f));
        const float sideStop = -sliding * sideMass * kSideTake / seconds;
        float sideForce = sign(sideStop) * std::min(std::fabs(sideStop), peak * std::min(1.0f, angle / kPeakSlipAngle));

        const float asked = std::hypot(longForce, sideForce);
        const bool braking = longForce * rolling < 0 && std::fabs(rolling) > kAntiLockFrom;
        if (asked <= peak) {
            wheel.spin = common / radius;
        } else if (antiLock_[i] && braking) {
            // The brakes ease off a wheel about to lock: it rolls on and steers, and brakes with the grip
            // that cornering leaves it.
            sideForce = sign(sideForce) * std::min(std::fabs(sideForce), peak);
            longForce = sign(longForce) * std::sqrt(std::max(0.0f, peak * peak - sideForce * sideForce));
            wheel.spin = rolling / radius;
        } else {
            // Beyond the friction circle the tyre slides, with less grip, the way it was pushed.
            const float scale = peak * grip.sliding / asked;
            longForce *= scale;
            sideForce *= scale;
            freeSpin(wheel, drive_[i] - longForce * radius, brake_[i], seconds);
        }
        wheel.slipSpeed = std::hypot(wheel.spin * radius - rolling, sliding);
        wheel.slip = std::min(1.0f, wheel.slipSpeed / kFullSlip);
        wheel.angle = std::fmod(wheel.angle + wheel.spin * seconds, 2 * std::numbers::pi_v<float>);

        const btVector3 impulse = (along * longForce + side * sideForce) * seconds;
        chassis_.applyImpulse(impulse, arm);
        if (ground && ground->getInvMass() > 0)
            const_cast<btRigidBody*>(ground)->applyImpulse(-impulse, c.point - ground->getCenterOfMassPosition());
    }
}

void CarDynamics::freeSpin(Wheel& wheel, float drive, float brake, float seconds) const {
    const float radius = setup_.wheelRadius;
    const float inertia = kWheelMassShare * setup_.handling.mass * radius * radius;
    float spin = wheel.spin + seconds * drive / inertia;
    const float held = seconds * brake / inertia;
    spin = std::fabs(spin) <= held ? 0 : spin - sign(spin) * held;
    wheel.spin = spin;
    if (!wheel.contact) wheel.angle = std::fmod(wheel.angle + spin * seconds, 2 * std::numbers::pi_v<float>);
}

void CarDynamics::airDrag(float seconds) {
    const btVector3 velocity = chassis_.getLinearVelocity();
    const float drag = 0.5f * kAirDensity * setup_.handling.dragArea * velocity.length();
    chassis_.applyCentralImpulse(-velocity * (drag * seconds));
}

}  // namespace engine
