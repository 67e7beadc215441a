#pragma once
// Makes its entity move under physics: mass, velocity, gravity and drag. A kinematic body is moved by its
// scripts through the transform and pushes dynamic bodies without being pushed back. The entity's
// Collider gives the body its shape; the physics world reads these values each step and writes the
// velocities back, and reports collisions as described in collider.h.
#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"
#include "platform/engine/vec3.h"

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
    void setKinematic(bool kinematic) { isKinematic_ = kinematic; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use) { useGravity_ = use; }
    // Slowing of linear and angular motion, 0 or more; 0 is none.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    void summarize(nlohmann::json& summary) const override;

private:
    float mass_ = 1;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
};

}  // namespace engine
