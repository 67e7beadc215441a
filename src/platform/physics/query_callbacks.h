#pragma once
// Bullet's closest-hit callbacks for rays and sweeps, passing over what a query's filter leaves out and
// keeping which part of a body was hit (Bullet names a compound's child by its index).
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/query_filter.h"

namespace engine {

// Whether a query may hit `object`: ours by the filter, any other object only if it responds to contact.
bool queryMayHit(const btCollisionObject* object, const QueryFilter& filter);

class FilteredRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    FilteredRayCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter)
        : ClosestRayResultCallback(from, to), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    int childIndex = -1;

private:
    QueryFilter filter_;
};

class FilteredSweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    FilteredSweepCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter)
        : ClosestConvexResultCallback(from, to), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    int childIndex = -1;

private:
    QueryFilter filter_;
};

}  // namespace engine
