#pragma once
// The solid shape of an entity for physics, offset from the entity by `center` in its local space: a
// box, a sphere or an upright capsule. A trigger collider is not solid: it only reports what enters and
// leaves it.
//
// The physics world turns every enabled collider into a body, or into a trigger volume, and after each
// fixed step hands the step's events to the scripts through Engine::deliverTrigger (onTriggerEnter and
// onTriggerExit) and Engine::deliverCollision (onCollision), for both sides of each pair. No script runs
// inside the physics library's own callbacks.
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/vec3.h"

namespace engine {

enum class ColliderShape { Box, Sphere, Capsule };

std::string_view colliderShapeName(ColliderShape shape);

class Collider : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger) { isTrigger_ = trigger; }

    ColliderShape shape() const { return shape_; }
    void setShape(ColliderShape shape) { shape_ = shape; }
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    // Box: the full size on each axis.
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);
    // Sphere and capsule.
    float radius() const { return radius_; }
    void setRadius(float radius);
    // Capsule: end to end, caps included; never below twice the radius in effect.
    float height() const { return height_; }
    void setHeight(float height);

private:
    bool enabled_ = true;
    bool isTrigger_ = false;
    ColliderShape shape_ = ColliderShape::Box;
    Vec3 center_;
    Vec3 size_ = Vec3::one();
    float radius_ = 0.5f;
    float height_ = 2;
};

}  // namespace engine
