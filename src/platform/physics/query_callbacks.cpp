#include "platform/physics/query_callbacks.h"

#include "platform/physics/world_object.h"

namespace engine {

namespace {
int childOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }
}  // namespace

bool queryMayHit(const btCollisionObject* object, const QueryFilter& filter) {
    const WorldObject* ours = WorldObject::of(object);
    if (!ours) return object && object->hasContactResponse();
    if ((filter.layers & layerBit(ours->layer)) == 0) return false;
    return ours->kind != WorldObject::Kind::Trigger || filter.triggers == TriggerHits::Include;
}

bool FilteredRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    return queryMayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_);
}

btScalar FilteredRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    btScalar fraction = ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    childIndex = childOf(result.m_localShapeInfo);
    return fraction;
}

bool FilteredSweepCallback::needsCollision(btBroadphaseProxy* proxy) const {
    return queryMayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_);
}

btScalar FilteredSweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
    btScalar fraction = ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    childIndex = childOf(result.m_localShapeInfo);
    return fraction;
}

}  // namespace engine
