/*
 * Decides for Bullet's broadphase whether a pair is worth keeping, before any contact is computed.
 */
#include "platform/physics/layer_filter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/world_object.h"

namespace engine {

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* a = WorldObject::of(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const auto* b = WorldObject::of(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    // Once a filter callback is set, Bullet no longer applies its own group and mask test, so the
    // lines below repeat it for objects without a WorldObject. Both sides must agree: group 1 with
    // mask 2 meets group 2 with mask 1, but not group 2 with mask 4.
    if (a && b) return WorldObject::meet(*a, *b, layers_);
    return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
           (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
}

}  // namespace engine
