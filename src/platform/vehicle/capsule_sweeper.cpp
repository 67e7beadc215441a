/*
 * Tests a capsule against the physics world by queries alone: sweep() finds the first surface that
 * a move runs into, and escape() finds the shift that frees an overlapping capsule. Both return
 * results for the caller to apply and move no body in the world. escape() repositions the shared
 * probe object although it is const, so calls to it on one sweeper must not run at the same time.
 */
#include "platform/vehicle/capsule_sweeper.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/query_callbacks.h"

namespace engine {

namespace {

// Pushing out a little past the surface, so that the next test starts clear of it.
constexpr float kEscapeMargin = 0.001f;
// Each round resolves only the deepest overlap, and that push can lead into another surface, as in
// a corner. After the last round the shift is returned even if some overlap remains.
constexpr int kEscapeRounds = 4;

// The closest touch that the move goes into: one whose normal faces the move.
class ApproachCallback : public FilteredSweepCallback {
public:
    ApproachCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter)
        : FilteredSweepCallback(from, to, filter), motion_(to - from) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Surfaces that the move slides along or leaves are skipped by returning the current
        // closest fraction. On a floor with normal (0, 1, 0), a move of (1, 0, 0) has dot product
        // 0 and is ignored, while (1, -1, 0) gives -1 and counts.
        if (normal.dot(motion_) >= -1e-6f * motion_.length()) return m_closestHitFraction;
        return FilteredSweepCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    btVector3 motion_;
};

// The deepest overlap of the probe with anything the filter lets it meet.
class DeepestOverlap : public btCollisionWorld::ContactResultCallback {
public:
    DeepestOverlap(const btCollisionObject& probe, const QueryFilter& filter) : probe_(probe), filter_(filter) {}

    // This replaces Bullet's default group and mask test, so the filter alone decides.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return queryMayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet reports overlap as a negative distance: -0.02 becomes a depth of 0.02. Since
        // deepest starts at 0, points that are still apart are never recorded.
        const btScalar depth = -point.getDistance();
        if (depth <= deepest) return 0;
        deepest = depth;
        // Bullet's normal points from the second object to the first.
        out = a->getCollisionObject() == &probe_ ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        return 0;
    }

    btScalar deepest = 0;
    btVector3 out{0, 0, 0};

private:
    const btCollisionObject& probe_;
    QueryFilter filter_;
};

}  // namespace

// Bullet's capsule height leaves out the round caps, so radius 0.5 and height 2 give a middle
// section of 1. A height below twice the radius is raised to it, which leaves a sphere.
CapsuleSweeper::CapsuleSweeper(float radius, float height)
    : radius_(radius),
      height_(std::max(height, 2 * radius)),
      shape_(std::make_unique<btCapsuleShape>(radius_, height_ - 2 * radius_)),
      probe_(std::make_unique<btCollisionObject>()) {
    // The probe keeps a plain pointer to the shape, so the shape must live as long as the probe is
    // used.
    probe_->setCollisionShape(shape_.get());
}

CapsuleSweeper::~CapsuleSweeper() = default;

std::optional<CapsuleSweeper::Hit> CapsuleSweeper::sweep(const PhysicsWorld& world, Vec3 from, Vec3 to,
                                                         const QueryFilter& filter) const {
    // A move of zero length has no direction to judge surface normals against.
    if (from == to) return std::nullopt;
    const btVector3 start = toBullet(from), end = toBullet(to);
    ApproachCallback callback(start, end, filter);
    world.dynamicsWorld().convexSweepTest(shape_.get(), translation(from), translation(to), callback);
    if (!callback.hasHit()) return std::nullopt;
    // The first value is the fraction of the move completed at the touch: 0.25 on a move of 4
    // units means 1 unit travelled.
    return Hit{callback.m_closestHitFraction, fromBullet(callback.m_hitNormalWorld).normalized(),
               fromBullet(callback.m_hitPointWorld)};
}

Vec3 CapsuleSweeper::escape(const PhysicsWorld& world, Vec3 at, const QueryFilter& filter) const {
    Vec3 moved;
    for (int round = 0; round < kEscapeRounds; ++round) {
        probe_->setWorldTransform(translation(at + moved));
        DeepestOverlap overlap(*probe_, filter);
        world.dynamicsWorld().contactTest(probe_.get(), overlap);
        if (overlap.deepest <= 0) break;
        // An overlap of 0.02 moves the capsule 0.021 along the normal, and the next round tests
        // from there.
        moved += fromBullet(overlap.out).normalized() * (overlap.deepest + kEscapeMargin);
    }
    return moved;
}

}  // namespace engine
