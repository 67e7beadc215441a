#pragma once
// An upright capsule moved through the physics world by hand, as a character controller needs it: where a
// move of its centre first touches something solid, and how to push it out of what it already overlaps.
// Both pass over trigger volumes, layers outside the filter's mask and the filter's ignored entity (the
// character's own body). For the vehicle package only: it works on Bullet's world directly, since the
// world's queries for scripts cast spheres and rays, not capsules.
#include <memory>
#include <optional>

#include "platform/engine/vec3.h"
#include "platform/physics/query_filter.h"

class btCapsuleShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;

class CapsuleSweeper {
public:
    struct Hit {
        float fraction = 0;  // of the move done when it touched, 0 to 1
        Vec3 normal;         // unit length, out of what it touched
        Vec3 point;
    };

    // `height` end to end, caps included, at least twice the radius.
    CapsuleSweeper(float radius, float height);
    ~CapsuleSweeper();
    CapsuleSweeper(const CapsuleSweeper&) = delete;
    CapsuleSweeper& operator=(const CapsuleSweeper&) = delete;

    float radius() const { return radius_; }
    float height() const { return height_; }

    // The first touch as the centre moves from `from` to `to`. Touches that the move leaves or slides
    // along are passed over, so that a capsule resting against a wall or on the ground can move off it.
    std::optional<Hit> sweep(const PhysicsWorld& world, Vec3 from, Vec3 to, const QueryFilter& filter) const;
    // How far to move a capsule centred at `at` to free it of everything it overlaps; zero when it is free.
    Vec3 escape(const PhysicsWorld& world, Vec3 at, const QueryFilter& filter) const;

private:
    float radius_, height_;
    std::unique_ptr<btCapsuleShape> shape_;
    std::unique_ptr<btCollisionObject> probe_;
};

}  // namespace engine
