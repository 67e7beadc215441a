/*
 * Decides which Bullet objects a cast may hit and remembers which child shape the closest hit was
 * on. Bullet asks needsCollision() for each candidate, and both callbacks pass the question to
 * queryMayHit(). For those let through, addSingleResult() keeps the hit and its child index, which
 * WorldObject::partAt() later turns into a collider.
 */
#include "platform/physics/query_callbacks.h"

#include "platform/engine/entity.h"
#include "platform/physics/world_object.h"

namespace engine {

namespace {
// Without shape info there is no child to name, and -1 makes partAt() choose the first part.
int childOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Whether the object stands for colliders of `entity` or of its children: for a body, whether the body's
// entity is one of them, as all its parts then are.
bool belongsTo(const WorldObject& object, const Entity& entity) {
    const Entity* own = object.entity.get();
    for (const Transform* t = own ? &own->transform() : nullptr; t; t = t->parent())
        if (&t->entity() == &entity) return true;
    return false;
}
}  // namespace

bool queryMayHit(const btCollisionObject* object, const QueryFilter& filter) {
    const WorldObject* ours = WorldObject::of(object);
    // The null test matters here, as of() returns null for a null object too.
    if (!ours) return object && object->hasContactResponse();
    if ((filter.layers & layerBit(ours->layer)) == 0) return false;
    if (filter.ignore && belongsTo(*ours, *filter.ignore)) return false;
    return ours->kind != WorldObject::Kind::Trigger || filter.triggers == TriggerHits::Include;
}

bool FilteredRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    return queryMayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_);
}

btScalar FilteredRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    btScalar fraction = ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    // Bullet reports a hit only if it is no farther than the closest so far, so overwriting the
    // index keeps it matched to the stored hit.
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
