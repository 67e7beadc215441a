#pragma once
// Bullet's dynamics world and what it is made of, built and torn down in the order Bullet needs.
#include <memory>

#include "platform/physics/layer_filter.h"

class btCollisionDispatcher;
class btCollisionObject;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace engine {

class CollisionLayers;
struct WorldObject;

class BulletWorld {
public:
    explicit BulletWorld(const CollisionLayers& layers);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& world() const { return *world_; }
    btCollisionDispatcher& dispatcher() const { return *dispatcher_; }

    // Puts the object's Bullet object in the world, on its layer, or takes it out (waking what touched it).
    void add(WorldObject& object);
    void remove(WorldObject& object);
    // Wakes the bodies in contact with `object`, which is about to move or go.
    void wakeTouching(const btCollisionObject& object);

private:
    const CollisionLayers& layers_;
    LayerFilter filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace engine
