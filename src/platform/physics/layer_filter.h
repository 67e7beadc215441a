#pragma once
// Bullet's broadphase test for whether two objects may touch: ours by WorldObject::meet (layers, and
// that something of the pair moves); any others by Bullet's own group and mask.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

class CollisionLayers;

class LayerFilter : public btOverlapFilterCallback {
public:
    explicit LayerFilter(const CollisionLayers& layers) : layers_(layers) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const CollisionLayers& layers_;
};

}  // namespace engine
