/*
 * Checks and stores the values that the physics world reads from a body. Setters for mass, kind,
 * gravity use, drag and centre of mass also raise revision_, which tells a reader that its Bullet
 * body is out of date.
 */
#include "platform/physics/rigid_body.h"

#include <cmath>

#include "platform/engine/json_codec.h"
#include "platform/engine/value_check.h"

namespace engine {

// The finite test is needed as well, since infinity is above 0. The revision rises even when the
// same mass is set again.
void RigidBody::setMass(float mass) {
    checkValue(*this, std::isfinite(mass) && mass > 0, "the mass must be above 0", mass);
    mass_ = mass;
    ++revision_;
}

// Leaves revision_ alone: velocity changes as the body moves and is not part of how it is set up.
void RigidBody::setVelocity(Vec3 velocity) {
    checkValue(*this, isFinite(velocity), "the velocity must be finite numbers", velocity);
    velocity_ = velocity;
}

void RigidBody::setAngularVelocity(Vec3 velocity) {
    checkValue(*this, isFinite(velocity), "the angular velocity must be finite numbers", velocity);
    angularVelocity_ = velocity;
}

void RigidBody::setDrag(float drag) {
    checkValue(*this, std::isfinite(drag) && drag >= 0, "the drag must be 0 or more", drag);
    drag_ = drag;
    ++revision_;
}

void RigidBody::setAngularDrag(float drag) {
    checkValue(*this, std::isfinite(drag) && drag >= 0, "the angular drag must be 0 or more", drag);
    angularDrag_ = drag;
    ++revision_;
}

void RigidBody::setKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    ++revision_;
}

void RigidBody::setUseGravity(bool use) {
    useGravity_ = use;
    ++revision_;
}

void RigidBody::setCenterOfMass(Vec3 local) {
    checkValue(*this, isFinite(local), "the centre of mass must be finite numbers", local);
    centerOfMass_ = local;
    ++revision_;
}

void RigidBody::recordStepPoses(const BodyPose& previous, const BodyPose& current) {
    previousPose_ = previous;
    currentPose_ = current;
}

void RigidBody::summarize(nlohmann::json& summary) const { summary["velocity"] = JsonCodec<Vec3>::toJson(velocity_); }

}  // namespace engine
