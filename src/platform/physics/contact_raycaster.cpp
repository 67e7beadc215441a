#include "platform/physics/contact_raycaster.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/query_callbacks.h"

namespace engine {

namespace {
class WheelRayCallback : public FilteredRayCallback {
public:
    WheelRayCallback(const btVector3& from, const btVector3& to, LayerMask layers, const btCollisionObject* chassis)
        : FilteredRayCallback(from, to, {layers, TriggerHits::Skip}), chassis_(chassis) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != chassis_ && object->hasContactResponse() && FilteredRayCallback::needsCollision(proxy);
    }

private:
    const btCollisionObject* chassis_;
};
}  // namespace

void* ContactRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    WheelRayCallback ray(from, to, layers_, chassis_);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) {
        hits_.push_back({});
        return nullptr;
    }
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    hits_.push_back({ray.m_collisionObject, ray.m_hitPointWorld});
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace engine
