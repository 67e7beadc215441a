#pragma once
// Makes its entity move under physics: mass, velocity, gravity and drag. A kinematic body is moved by its
// scripts through the transform and pushes dynamic bodies without being pushed back. The colliders of the
// entity and of its children give the body its shape (see collider.h); the physics world reads these
// values each step, writes the pose and velocities back, and reports collisions as described there.
// Setting the transform of a dynamic body moves it there at the next step, keeping its velocity.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"
#include "platform/engine/vec3.h"
#include "platform/physics/body_pose.h"

namespace engine {

class RigidBody : public Component {
public:
    // Kilograms, above 0.
    float mass() const { return mass_; }
    void setMass(float mass);
    // World units per second, in world space.
    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 velocity);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(Vec3 velocity);

    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // Slowing of linear and angular motion, 0 or more; 0 is none.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    // Where the body balances, in the entity's space: below the middle keeps a car on its wheels.
    Vec3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(Vec3 local);

    // Rises with every change of mass, kind, gravity, drag or centre of mass.
    std::uint64_t revision() const { return revision_; }

    // The entity's pose after the last two physics steps (the same pose twice after a teleport), which
    // the physics world records: drawing between them by Clock::physicsFraction moves the body smoothly
    // whatever the frame rate.
    const BodyPose& previousPose() const { return previousPose_; }
    const BodyPose& currentPose() const { return currentPose_; }
    BodyPose interpolatedPose(float fraction) const { return BodyPose::lerp(previousPose_, currentPose_, fraction); }
    void recordStepPoses(const BodyPose& previous, const BodyPose& current);

    void summarize(nlohmann::json& summary) const override;

private:
    float mass_ = 1;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    Vec3 centerOfMass_;
    std::uint64_t revision_ = 0;
    BodyPose previousPose_, currentPose_;
};

}  // namespace engine
