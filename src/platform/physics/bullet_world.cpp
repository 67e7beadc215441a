#include "platform/physics/bullet_world.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collision_layers.h"
#include "platform/physics/world_object.h"

namespace engine {

namespace {

// Bullet's default pools hold 4096 contact manifolds and collision algorithms, megabytes laid out at
// start; a level has a few cars and animals touching the ground and the props they hit. Past the pool
// Bullet takes each further one from the heap, so a busier scene plays the same.
btDefaultCollisionConstructionInfo poolsForAFewMovingBodies() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

BulletWorld::BulletWorld(const CollisionLayers& layers)
    : layers_(layers),
      filter_(layers),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(poolsForAFewMovingBodies())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get())) {
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Static objects keep their bounds until they are moved, which the sync tells Bullet about; that
    // spares a bounds update of every prop in every step.
    world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
    // Whatever the owner of the objects has not taken out (it should have) must not outlive the world.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
        world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

void BulletWorld::add(WorldObject& object) {
    if (object.inWorld || !object.object) return;
    auto group = static_cast<int>(layerBit(object.layer));
    auto mask = static_cast<int>(layers_.maskOf(object.layer));
    if (btRigidBody* body = object.rigidBody()) world_->addRigidBody(body, group, mask);
    else world_->addCollisionObject(object.object.get(), group, mask);
    object.inWorld = true;
}

void BulletWorld::remove(WorldObject& object) {
    if (!object.inWorld) return;
    wakeTouching(*object.object);
    if (btRigidBody* body = object.rigidBody()) world_->removeRigidBody(body);
    else world_->removeCollisionObject(object.object.get());
    object.inWorld = false;
}

void BulletWorld::wakeTouching(const btCollisionObject& object) {
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (a == &object) const_cast<btCollisionObject*>(b)->activate();
        else if (b == &object) const_cast<btCollisionObject*>(a)->activate();
    }
}

}  // namespace engine
