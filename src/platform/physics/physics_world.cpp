/*
 * Runs Bullet for the loaded scenes and answers the casts of scripts. A step first lets sync_
 * match the Bullet world to the scenes, then advances it in equal substeps while contacts_ gathers
 * touches, writes the results back, and only then delivers the events. Casts check their input,
 * cap their length and turn Bullet's closest hit into a RaycastHit through one shared helper.
 * Layer changes are noticed by comparing revisions, so they reach existing pairs at the next sync
 * and not at once.
 */
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/value_check.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/query_callbacks.h"
#include "platform/physics/world_sync.h"

namespace engine {

namespace {

// Rays and sweeps longer than this end here: nothing of a level lies farther.
constexpr float kFarthest = 100000;

// Infinity is accepted as a distance, since both casts cap it at kFarthest afterwards; origin and
// direction must be finite.
void checkCast(std::string_view query, Vec3 origin, Vec3 direction, float maxDistance) {
    auto fail = [&](const std::string& rule, const std::string& value) {
        throw EngineError("Physics." + std::string(query) + ": " + rule + ", got " + value);
    };
    if (!isFinite(origin)) fail("the origin must be finite numbers", describeValue(origin));
    // The casts normalize the direction later, so a length under 0.000001 counts as zero here.
    if (!isFinite(direction) || direction.length() < 1e-6f) fail("the direction must be finite and not zero", describeValue(direction));
    // NaN needs its own test: NaN < 0 is false, so it would pass the comparison.
    if (std::isnan(maxDistance) || maxDistance < 0) fail("the distance must be 0 or more", describeValue(maxDistance));
}

// An object without a WorldObject still yields point, normal and distance, with empty references
// and Dirt. The body is filled only for Kind::Body, so a hit on another kind leaves it empty even
// when a collider is known.
RaycastHit hitOn(const btCollisionObject& object, int childIndex, Vec3 point, Vec3 normal, float distance) {
    RaycastHit hit{point, normal, distance, {}, {}, {}, GroundSurface::Dirt};
    const WorldObject* ours = WorldObject::of(&object);
    if (!ours) return hit;
    hit.surface = ours->surfaceAt(childIndex, point);
    if (const WorldPart* part = ours->partAt(childIndex); part && part->collider) {
        hit.collider = part->collider;
        hit.entity = part->collider->entity();
    }
    if (ours->kind == WorldObject::Kind::Body) hit.body = ours->body;
    return hit;
}

// Tells one side of a pair about the other: the collider's entity first, then the body's. `normal`
// is passed separately because the two sides need opposite directions.
void tell(Engine& engine, const ContactTracker::Event& event, const ContactSide& to, const ContactSide& from, Vec3 normal) {
    Entity* other = from.colliderEntity.get();
    if (!other) return;
    for (const Ref<Entity>& target : {to.colliderEntity, to.bodyEntity}) {
        // Each earlier delivery may have destroyed either side.
        Entity* receiver = target.get();
        // `other` is a raw pointer fetched before the loop, so from.colliderEntity is tested again
        // before each use of it.
        if (!receiver || !from.colliderEntity) continue;
        if (event.trigger) {
            engine.deliverTrigger(*receiver, *other, event.enter, from.collider.get());
        } else {
            CollisionEvent contact;
            contact.otherCollider = from.collider.get();
            contact.point = event.point;
            contact.normal = normal;
            contact.impulse = event.impulse;
            engine.deliverCollision(*receiver, *other, std::move(contact));
        }
    }
}

}  // namespace

// bullet_ is built on layers_, and sync_ on bullet_, so the order in which the header declares
// them matters. Gravity is set in the body because it needs both, and the engine learns of this
// object only once it is complete.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      bullet_(std::make_unique<BulletWorld>(layers_)),
      sync_(std::make_unique<WorldSync>(engine, *bullet_)),
      contacts_(std::make_unique<ContactTracker>()) {
    setGravity(kDefaultGravity);
    layersSeen_ = layers_.revision();
    engine_.setPhysics(this);
    engine_.services().provide<Physics>(*this);
    engine_.services().provide<PhysicsWorld>(*this);
    engine_.services().provide<DrawPoseSource>(*this);
}

// The services are withdrawn while the members still exist, as those are destroyed only after this
// body has run.
PhysicsWorld::~PhysicsWorld() {
    engine_.services().remove<DrawPoseSource>();
    engine_.services().remove<PhysicsWorld>();
    engine_.services().remove<Physics>();
    engine_.setPhysics(nullptr);
}

void PhysicsWorld::step(double seconds) {
    syncScenes();
    const auto substep = static_cast<btScalar>(seconds / kSubsteps);
    for (int i = 1; i <= kSubsteps; ++i) {
        // With two substeps the fractions are 0.5 and 1, so kinematic bodies reach their full move
        // in the last one.
        sync_->moveKinematics(static_cast<float>(i) / kSubsteps);
        bullet_->world().stepSimulation(substep, 0);  // no substeps of Bullet's own: one step of exactly this
        // Scanning inside the loop catches a touch that begins in one substep and is gone by the
        // next.
        contacts_->scan(bullet_->dispatcher());
    }
    sync_->writeBack();
    // Last, after everything physics does: a script may destroy, move or add anything.
    for (const ContactTracker::Event& event : contacts_->take()) {
        tell(engine_, event, event.first, event.second, event.normal);
        // The event's normal points from second to first, so reversing it here lets each receiver
        // get a normal pointing towards its own side.
        tell(engine_, event, event.second, event.first, -event.normal);
    }
}

void PhysicsWorld::syncScenes() {
    sync_->run();
    // However often the table changed between two syncs, the pairs are refiltered once.
    if (layers_.revision() != layersSeen_) {
        layersSeen_ = layers_.revision();
        sync_->refilter();
    }
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, QueryFilter filter) const {
    checkCast("raycast", origin, direction, maxDistance);
    const float reach = std::min(maxDistance, kFarthest);
    const btVector3 from = toBullet(origin), to = toBullet(origin + direction.normalized() * reach);
    FilteredRayCallback ray(from, to, filter);
    bullet_->world().rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    // The fraction is of the capped ray: asked for 250000, the ray is 100000 long, and a hit at
    // 0.5 lies at 50000.
    return hitOn(*ray.m_collisionObject, ray.childIndex, fromBullet(ray.m_hitPointWorld),
                 fromBullet(ray.m_hitNormalWorld).normalized(), ray.m_closestHitFraction * reach);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   QueryFilter filter) const {
    checkCast("sphereCast", origin, direction, maxDistance);
    if (!std::isfinite(radius) || radius <= 0)
        throw EngineError("Physics.sphereCast: the radius must be above 0, got " + describeValue(radius));
    const float reach = std::min(maxDistance, kFarthest);
    const btVector3 from = toBullet(origin), to = toBullet(origin + direction.normalized() * reach);
    btSphereShape sphere(radius);
    FilteredSweepCallback sweep(from, to, filter);
    btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    bullet_->world().convexSweepTest(&sphere, start, end, sweep);
    if (!sweep.hasHit()) return std::nullopt;
    // The fraction measures the travel of the sphere's centre, so a sphere of radius 1 sent
    // straight at a wall 10 away reports about 9, while the point lies on the wall.
    return hitOn(*sweep.m_hitCollisionObject, sweep.childIndex, fromBullet(sweep.m_hitPointWorld),
                 fromBullet(sweep.m_hitNormalWorld).normalized(), sweep.m_closestHitFraction * reach);
}

// A bad value throws before anything changes. Bullet's own setGravity also rewrites the gravity of
// active bodies not flagged to ignore it, so sync_ applies its part afterwards.
void PhysicsWorld::setGravity(Vec3 gravity) {
    if (!isFinite(gravity)) throw EngineError("Physics.setGravity: the gravity must be finite numbers, got " + describeValue(gravity));
    gravity_ = gravity;
    bullet_->world().setGravity(toBullet(gravity));
    sync_->applyGravity(gravity);
}

void PhysicsWorld::collectDrawPoses(std::vector<Pose>& out) const {
    sync_->collectDrawPoses(static_cast<float>(engine_.clock().physicsFraction()), out);
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamicsWorld() const { return bullet_->world(); }

// Compares the bottoms of world bounding boxes, starting from `above`, so the result never exceeds
// it: with `above` 0 and bottoms at 2 and -3 it returns -3. Kinematic and dynamic objects and
// those without contact response are skipped.
float PhysicsWorld::lowestGround(float above) const {
    const btCollisionObjectArray& objects = bullet_->world().getCollisionObjectArray();
    float lowest = above;
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& object = *objects[i];
        if (!object.isStaticObject() || !object.hasContactResponse()) continue;
        btVector3 low, high;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
        lowest = std::min(lowest, static_cast<float>(low.y()));
    }
    return lowest;
}

btRigidBody* PhysicsWorld::rigidBodyOf(const Entity& entity) const {
    WorldObject* object = sync_->bodyObjectOf(entity);
    return object ? object->rigidBody() : nullptr;
}

void PhysicsWorld::onBodyRemoved(const Component& owner, std::function<void(btRigidBody&)> call) {
    sync_->onBodyRemoved(owner, std::move(call));
}

GroundSurface PhysicsWorld::surfaceAt(const btCollisionObject& object, Vec3 worldPoint) {
    const WorldObject* ours = WorldObject::of(&object);
    // No child index is known here, so -1 is passed, the value the query callbacks also start
    // from.
    return ours ? ours->surfaceAt(-1, worldPoint) : GroundSurface::Dirt;
}

}  // namespace engine
