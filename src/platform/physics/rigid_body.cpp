#include "platform/physics/rigid_body.h"

#include <cmath>

#include "platform/engine/json_codec.h"
#include "platform/engine/value_check.h"

namespace engine {

void RigidBody::setMass(float mass) {
    checkValue(*this, std::isfinite(mass) && mass > 0, "the mass must be above 0", mass);
    mass_ = mass;
}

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
}

void RigidBody::setAngularDrag(float drag) {
    checkValue(*this, std::isfinite(drag) && drag >= 0, "the angular drag must be 0 or more", drag);
    angularDrag_ = drag;
}

void RigidBody::summarize(nlohmann::json& summary) const { summary["velocity"] = JsonCodec<Vec3>::toJson(velocity_); }

}  // namespace engine
