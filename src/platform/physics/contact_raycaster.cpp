#include "platform/physics/contact_raycaster.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/query_callbacks.h"

namespace engine {

namespace {
class WheelRayCallback : public FilteredRayCallback {
public:
    // Bullet's default cast against a convex shape stops centimetres short or long on a box as large as a
    // field; the GJK cast finds the face exactly.
    WheelRayCallback(const btVector3& from, const btVector3& to, LayerMask layers, const btCollisionObject* chassis, bool exact)
        : FilteredRayCallback(from, to, {layers, TriggerHits::Skip}), chassis_(chassis) {
        if (exact) m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The chassis comes first because wheel rays can start inside it; the base class then
        // applies the layer mask.
        return object != chassis_ && object->hasContactResponse() && FilteredRayCallback::needsCollision(proxy);
    }

private:
    const btCollisionObject* chassis_;
};
}  // namespace

void* ContactRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    WheelRayCallback exact(from, to, layers_, chassis_, true), rough(from, to, layers_, chassis_, false);
    world_.rayTest(from, to, exact);
    // Now and then the GJK cast misses a face it should meet; the default cast does not.
    if (!exact.hasHit()) world_.rayTest(from, to, rough);
    const WheelRayCallback& ray = exact.hasHit() ? exact : rough;
    if (!ray.hasHit()) {
        hits_.push_back({});
        return nullptr;
    }
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    // The face is met from the ray's side, whichever way round the cast reports its normal.
    btVector3 normal = ray.m_hitNormalWorld.normalized();
    if (normal.dot(to - from) > 0) normal = -normal;
    result.m_hitNormalInWorld = normal;
    result.m_distFraction = ray.m_closestHitFraction;
    hits_.push_back({ray.m_collisionObject, ray.m_hitPointWorld});
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace engine
