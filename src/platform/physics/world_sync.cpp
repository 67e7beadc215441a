/*
 * Mirrors active colliders and rigid bodies into Bullet objects and carries poses and velocities
 * both ways around a physics step. A sync pass gathers the physics components, decides which body
 * each collider belongs to, updates one world object per source and drops the objects the pass did
 * not stamp. Kinematic moves it finds are played out over the substeps, and the write-back
 * afterwards stores the results on the entities. The last seen pose and last written velocities,
 * kept on each object, let the next sync tell a script's change from the simulation's own.
 */
#include "platform/physics/world_sync.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/value_check.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace engine {

namespace {

// Bullet's defaults (0.8 m/s, 1 rad/s) put a slowly rolling ball to sleep before it stops.
constexpr btScalar kSleepSpeed = 0.1f;
constexpr btScalar kSleepTurnRate = 0.1f;

BodyPose poseOf(const Transform& t) { return {t.position(), t.rotation()}; }

bool isFinite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
bool isFinite(const BodyPose& p) { return engine::isFinite(p.position) && isFinite(p.rotation); }

std::string describePose(const BodyPose& p) {
    const Quat& q = p.rotation;
    return "position " + describeValue(p.position) + ", rotation [" + describeValue(q.x) + ", " + describeValue(q.y) + ", " +
           describeValue(q.z) + ", " + describeValue(q.w) + "]";
}

std::string label(const Component& c) { return std::string(c.typeName()) + " on '" + c.entity().name() + "'"; }

// Where a part sits in its body's space, composed from local values only, so that it stays the same to
// the bit while nothing between the two moves (world poses would drift with the body's own motion).
struct Placement {
    BodyPose pose;
    // The product of the scales from the body's root down to the part; rotation between the levels
    // is not folded into it.
    Vec3 scale;
};

// Recurses up to the body's root, then composes downwards. With a body scaled by 2 and a child at
// local (1, 0, 0) scaled by 0.5, the child lands at (2, 0, 0) with scale 1. The root's own scale
// is included, but its position and rotation are not, since the Bullet body carries those.
Placement placementIn(const Transform& part, const Transform& bodyRoot) {
    if (&part == &bodyRoot || !part.parent()) return {{}, bodyRoot.lossyScale()};
    Placement up = placementIn(*part.parent(), bodyRoot);
    return {{up.pose.position + up.pose.rotation * Vec3::scale(up.scale, part.localPosition()),
             (up.pose.rotation * part.localRotation()).normalized()},
            Vec3::scale(up.scale, part.localScale())};
}

// What of physics an entity carries, found in one look at its components: the casts that look are the
// cost of the walk over every entity each step.
struct PhysicsParts {
    Entity* entity = nullptr;
    RigidBody* own = nullptr;
    std::vector<Collider*> colliders;
};

PhysicsParts partsOn(Entity& entity) {
    PhysicsParts parts{&entity, nullptr, {}};
    for (const auto& c : entity.components()) {
        // A destroyed component can still be in the list; skipping it here leaves its object
        // unstamped, so the pass removes it.
        if (c->destroyed()) continue;
        if (auto* collider = dynamic_cast<Collider*>(c.get())) parts.colliders.push_back(collider);
        else if (auto* body = dynamic_cast<RigidBody*>(c.get()); body && !parts.own) parts.own = body;
    }
    return parts;
}

// Returns the nearest ancestor's body, or null. The search starts at the parent, so the caller has
// to check the entity's own body first.
RigidBody* bodyAbove(const Entity& entity, const std::unordered_map<const Entity*, RigidBody*>& bodies) {
    for (Transform* p = entity.transform().parent(); p; p = p->parent())
        if (auto it = bodies.find(&p->entity()); it != bodies.end()) return it->second;
    return nullptr;
}

// Bullet's damping takes this fraction of the speed away each second; drag is a rate.
btScalar damping(float drag) { return 1 - std::exp(-drag); }

std::unique_ptr<btCollisionObject> makeStatic(btCollisionShape& shape) {
    // Mass 0 is what makes a Bullet rigid body static. There is no motion state, so poses are set
    // on the body directly.
    return std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &shape));
}

std::unique_ptr<btCollisionObject> makeTrigger(btCollisionShape& shape) {
    auto ghost = std::make_unique<btGhostObject>();
    ghost->setCollisionShape(&shape);
    // Without this flag bodies would bounce off the trigger instead of passing through it.
    ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Awake for good, so that its contacts are brought up to date even with a sleeping body inside.
    ghost->forceActivationState(DISABLE_DEACTIVATION);
    return ghost;
}

}  // namespace

WorldSync::WorldSync(Engine& engine, BulletWorld& bullet) : engine_(engine), bullet_(bullet) {}

WorldSync::~WorldSync() {
    bodyRemoved_.clear();  // the world itself is going: there is nothing left to let go of
    while (!objects_.empty()) remove(*objects_.begin()->second);
}

void WorldSync::run() {
    // Objects touched below are stamped with this number; one still carrying an older number at
    // the end has lost its source.
    ++pass_;
    std::vector<RigidBody*> bodies;
    std::unordered_map<const RigidBody*, std::vector<Collider*>> partsOf;  // looked up only, never walked
    std::vector<PhysicsParts> physical;
    // Every active entity's ancestors are active too, so each body above a collider is among these.
    std::unordered_map<const Entity*, RigidBody*> bodyOf;
    for (Entity* entity : engine_.allEntities(false)) {
        PhysicsParts parts = partsOn(*entity);
        if (parts.colliders.empty() && !parts.own) continue;  // most entities: only drawn, nothing of physics
        if (parts.own) bodyOf.emplace(entity, parts.own);
        physical.push_back(std::move(parts));
    }
    for (const PhysicsParts& parts : physical) {
        // A body on the collider's own entity wins over one further up.
        RigidBody* holder = parts.own ? parts.own : bodyAbove(*parts.entity, bodyOf);
        for (Collider* collider : parts.colliders) {
            // A disabled collider is neither stamped nor counted as a part, so its own object goes
            // at the end of the pass, or its body is rebuilt without it.
            if (!collider->enabled()) continue;
            // Triggers keep an object of their own even under a body, because a part of the body's
            // compound would collide. Solid colliders under a body are only collected here and
            // become its parts later.
            if (collider->isTrigger() || !holder) syncCollider(*collider, holder);
            else partsOf[holder].push_back(collider);
        }
        if (parts.own) bodies.push_back(parts.own);
    }
    // After the walk: a body's parts may sit on entities created before its own.
    for (RigidBody* body : bodies) syncBody(*body, partsOf[body]);
    for (auto it = objects_.begin(); it != objects_.end();) {
        // The iterator moves on before the call because remove() erases this entry; a std::map
        // keeps its other iterators valid.
        WorldObject& object = *(it++)->second;
        if (object.pass != pass_) remove(object);
    }
}

// Finds the object standing for a component or makes an empty one. A new object has no Bullet
// object yet, and the caller has to stamp it with the current pass or it is removed again.
WorldObject& WorldSync::obtain(const Component& source, WorldObject::Kind kind) {
    if (auto it = bySource_.find(&source); it != bySource_.end()) {
        if (it->second->stands(source) && it->second->kind == kind) return *it->second;
        remove(*it->second);  // a component since destroyed, at the same address; or a collider turned trigger
    }
    auto made = std::make_unique<WorldObject>(nextId_++, kind, source);
    WorldObject& object = *made;
    objects_.emplace(object.id, std::move(made));
    bySource_[&source] = &object;
    return object;
}

// Destroys the object, so the reference is dangling on return. Listeners run first, while the
// Bullet body is still whole; then the world and the lists that hold raw pointers let go, and
// erasing the owning entry comes last.
void WorldSync::remove(WorldObject& object) {
    if (btRigidBody* body = object.rigidBody(); body && object.kind == WorldObject::Kind::Body) {
        std::erase_if(bodyRemoved_, [](const Listener& l) { return l.owner.expired(); });
        // Iterates over a copy, so a listener that registers another one does not upset the loop.
        for (const Listener& listener : std::vector<Listener>(bodyRemoved_)) listener.call(*body);
    }
    bullet_.remove(object);
    std::erase(moving_, &object);
    if (auto it = bySource_.find(object.source); it != bySource_.end() && it->second == &object) bySource_.erase(it);
    objects_.erase(object.id);
}

void WorldSync::syncCollider(Collider& collider, RigidBody* rides) {
    const auto kind = collider.isTrigger() ? WorldObject::Kind::Trigger : WorldObject::Kind::Static;
    WorldObject& object = obtain(collider, kind);
    object.pass = pass_;
    // A trigger takes the motion of the body it rides, though its Bullet object is a ghost either
    // way.
    Motion motion = !rides ? Motion::Static : rides->isKinematic() ? Motion::Kinematic : Motion::Dynamic;
    // Taken out here and added again by placeCollider(), so that its collision filtering is worked
    // out anew.
    if (motion != object.motion || rides != object.owner) bullet_.remove(object);  // it meets other objects now
    object.motion = motion;
    object.owner = rides;
    object.body = rides;
    object.entity = collider.entity();
    object.layer = collider.layer();
    // The placement stays empty because this object sits at the collider's own world pose, not
    // inside a body.
    WorldPart wanted{collider, collider.revision(), {}, collider.transform().lossyScale(), nullptr};
    bool rebuilt = false;
    if (object.parts.size() != 1 || !wanted.builtLike(object.parts.front())) {  // rare: props seldom change
        std::vector<WorldPart> parts;
        parts.push_back(std::move(wanted));
        rebuilt = refreshParts(object, std::move(parts), false);
    }
    if (rebuilt) {
        const WorldPart& part = object.parts.front();
        // With no usable shape there is nothing to place, and placeCollider() stops at the null
        // object. The part itself stays listed, so the failure is not reported again on the next
        // sync.
        if (!part.shape) object.object.reset();
        else object.adopt(kind == WorldObject::Kind::Trigger ? makeTrigger(part.shape->shape()) : makeStatic(part.shape->shape()));
    }
    placeCollider(object, collider, rebuilt);
}

// Brings one body up to date in a fixed order: shapes, then settings, then pose, then velocities.
// Each stage relies on the one before, since mass properties need the shape and velocities are
// taken only once the body is in the world.
void WorldSync::syncBody(RigidBody& body, const std::vector<Collider*>& colliders) {
    WorldObject& object = obtain(body, WorldObject::Kind::Body);
    object.pass = pass_;
    object.entity = body.entity();
    object.body = body;
    object.owner = &body;
    Transform& transform = body.transform();
    Motion motion = body.isKinematic() ? Motion::Kinematic : Motion::Dynamic;
    bool kindChanged = motion != object.motion || !object.object;
    if (kindChanged) {
        bullet_.remove(object);  // before its shapes go
        object.parts.clear();    // a dynamic body refuses shapes a kinematic one takes
    }
    object.motion = motion;
    std::vector<WorldPart> wanted;
    for (Collider* collider : colliders) {
        Placement at = placementIn(collider->transform(), transform);
        wanted.push_back({*collider, collider->revision(), at.pose, at.scale, nullptr});
    }
    // Stored in the body's axes with its scale applied. Bullet puts a body's origin at its centre
    // of mass, so this offset separates the entity's pose from Bullet's.
    Vec3 centerOffset = Vec3::scale(body.centerOfMass(), transform.lossyScale());
    bool reshaped = refreshParts(object, std::move(wanted), motion == Motion::Dynamic);
    if (centerOffset != object.centerOffset) {
        object.centerOffset = centerOffset;
        reshaped = true;
    }
    bool resettled = kindChanged || body.revision() != object.bodyRevision;
    if (reshaped || resettled) {
        // Shape, mass and flags are changed only while the body is out of the world; placeBody()
        // puts it back.
        bullet_.remove(object);
        // A change of settings alone, such as mass or drag, keeps the existing shape.
        if (reshaped || kindChanged) rebuildCompound(object);
        applyBodySettings(object, body);
        // A kinematic body is set never to sleep, and Bullet's activate() does not lift that
        // state. Only forcing it lets a body turned dynamic fall asleep again.
        if (kindChanged && motion == Motion::Dynamic) object.rigidBody()->forceActivationState(ACTIVE_TAG);
        object.bodyRevision = body.revision();
        // The whole body takes the layer of its first collider, or 0 when it has none.
        object.layer = object.parts.empty() ? 0 : object.parts.front().collider->layer();
    }
    placeBody(object, body, reshaped || resettled);
    takeVelocities(object, body);
}

// Compares the parts by position in the list, so a changed order counts as a change too. Returns
// whether anything was replaced, which tells the caller to rebuild what points at the shapes.
bool WorldSync::refreshParts(WorldObject& object, std::vector<WorldPart> wanted, bool dynamic) {
    bool same = wanted.size() == object.parts.size();
    for (std::size_t i = 0; same && i < wanted.size(); ++i) same = wanted[i].builtLike(object.parts[i]);
    if (same) return false;
    bullet_.remove(object);  // before its shapes go
    for (WorldPart& part : wanted) {
        auto old = std::find_if(object.parts.begin(), object.parts.end(), [&](const WorldPart& p) { return p.shapedLike(part); });
        if (old != object.parts.end()) {
            part.shape = std::move(old->shape);  // an empty one was reported when it was first built
            continue;
        }
        const Collider& collider = *part.collider;
        PartShape::Built built = PartShape::build(collider, part.scale, dynamic);
        if (!built.shape) engine_.log().error(label(collider) + ": " + built.problem + "; it is left out of physics");
        part.shape = std::move(built.shape);
    }
    object.parts = std::move(wanted);
    return true;
}

void WorldSync::rebuildCompound(WorldObject& object) {
    auto compound = std::make_unique<btCompoundShape>();
    // Maps a child's index in the compound to its index in parts, as parts without a shape are
    // skipped. With three parts of which the second has none, it becomes {0, 2}.
    object.childParts.clear();
    for (std::size_t i = 0; i < object.parts.size(); ++i) {
        const WorldPart& part = object.parts[i];
        if (!part.shape) continue;
        // Read from right to left: the shape's own offset, then the part's place in the body, then
        // the shift to the centre of mass. With the centre at (0, 1, 0), a part at (0, 3, 0)
        // becomes a child at (0, 2, 0).
        btTransform child = translation(-object.centerOffset) * toBullet(part.placement) * part.shape->offset();
        compound->addChildShape(child, &part.shape->shape());
        object.childParts.push_back(static_cast<int>(i));
    }
    // A body of one collider centred on its centre of mass is that collider's shape alone: Bullet meets
    // two plain shapes much faster than two compounds.
    btCollisionShape* shape = compound.get();
    if (compound->getNumChildShapes() == 1 && compound->getChildTransform(0) == btTransform::getIdentity())
        shape = compound->getChildShape(0);
    // An existing Bullet body is kept and only given the new shape, so pointers to it stay good
    // and its velocity survives the rebuild.
    if (btRigidBody* body = object.rigidBody()) {
        body->setCollisionShape(shape);
    } else {
        // Mass 0 is only a start; applyBodySettings() sets the real mass and flags right after.
        auto made = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape));
        made->setSleepingThresholds(kSleepSpeed, kSleepTurnRate);
        object.adopt(std::move(made));
    }
    object.compound = std::move(compound);  // the old one goes once the body no longer points at it
}

// Needs the Bullet body and its shape in place, so it runs after rebuildCompound(). It leaves the
// body awake.
void WorldSync::applyBodySettings(WorldObject& object, const RigidBody& settings) {
    btRigidBody& body = *object.rigidBody();
    // setMassProps marks a body of mass 0 static, so the kind's flags come after it.
    const int kinds = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT;
    if (object.motion == Motion::Kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() & ~kinds) | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // A body with no collider yet still turns, as a ball of 1 m would.
        btVector3 inertia = btVector3(1, 1, 1) * (0.1f * settings.mass());
        // The shape's own inertia replaces the fallback when there is one. The fallback is 0.4 * m
        // * r * r with r = 0.5, so a body of 2 kg gets 0.2 about each axis.
        if (!object.childParts.empty()) body.getCollisionShape()->calculateLocalInertia(settings.mass(), inertia);
        body.setMassProps(settings.mass(), inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~kinds);
    }
    // Recomputes the world-space inertia from the new local one; otherwise the old value would
    // stay in use until Bullet next refreshed it.
    body.updateInertiaTensor();
    body.setDamping(damping(settings.drag()), damping(settings.angularDrag()));
    if (settings.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(toBullet(gravity_));
    } else {
        // Zero gravity alone would not last: Bullet gives a body the world's gravity when it is
        // added, unless this flag is set.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // A sleeping body would not respond to its new settings until something woke it.
    body.activate(true);
}

void WorldSync::placeCollider(WorldObject& object, Collider& collider, bool replaced) {
    if (!object.object) return;
    Transform& transform = collider.transform();
    BodyPose pose = poseOf(transform);
    bool moved = !object.placed || pose != object.seen;
    // A refused pose ends the matter only for an object never placed, which stays out of the
    // world. One placed before carries on at its last good pose.
    if (moved && !acceptPose(object, collider, transform, pose) && !object.placed) return;
    if (moved || replaced) {
        // Bodies asleep on a static object would stay where it was.
        if (object.inWorld && object.kind == WorldObject::Kind::Static) bullet_.wakeTouching(*object.object);
        object.object->setWorldTransform(toBullet(object.seen) * object.parts.front().shape->offset());
        // Moves its broadphase box along at once. An object outside the world gets its box when it
        // is added.
        if (object.inWorld) bullet_.world().updateSingleAabb(object.object.get());
    }
    bullet_.add(object);
}

void WorldSync::placeBody(WorldObject& object, RigidBody& settings, bool rebuilt) {
    btRigidBody& body = *object.rigidBody();
    // The end of the last step becomes the start of the next, which is the pair that drawing
    // blends between.
    object.previous = object.current;
    Transform& transform = settings.transform();
    const BodyPose from = object.seen;
    const bool wasPlaced = object.placed;
    BodyPose pose = poseOf(transform);
    bool moved = !object.placed || pose != object.seen;
    if (moved && !acceptPose(object, settings, transform, pose)) {
        if (!object.placed) return;
        moved = false;
    }
    // Entity pose to Bullet pose: the centre of mass offset is applied in the body's own axes.
    // writeBack() undoes it.
    const btTransform at = toBullet(object.seen) * translation(object.centerOffset);
    // Only a body placed before can travel; on its first placement a kinematic body is simply put
    // there, like a teleport.
    if (moved && wasPlaced && object.motion == Motion::Kinematic) {
        // A scripted move: the body travels there over the step, pushing what is in its way.
        const btTransform start = toBullet(from) * translation(object.centerOffset);
        if (rebuilt) body.setWorldTransform(start);
        object.moveTo = fromBullet(at);
        if (std::find(moving_.begin(), moving_.end(), &object) == moving_.end()) {  // a sync with no step since keeps its start
            // With moves from A to B and then B to C synced before one step, the start stays A and
            // the target becomes C.
            object.moveFrom = fromBullet(start);
            moving_.push_back(&object);
        }
    } else if (moved || rebuilt) {
        body.setWorldTransform(at);
        // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
        // setting both gives the jump no speed.
        body.setInterpolationWorldTransform(at);
        if (moved) {
            body.activate(true);
            object.previous = object.current = object.seen;  // a teleport is not drawn as a slide
        }
    }
    bullet_.add(object);
}

// Records a finite pose as the last seen one. Any other returns false and leaves the seen pose
// alone, so a caller may go on using it if the object was placed before.
bool WorldSync::acceptPose(WorldObject& object, const Component& source, Transform& transform, const BodyPose& pose) {
    if (isFinite(pose)) {
        object.seen = pose;
        object.placed = true;
        object.poseRefused = false;
        return true;
    }
    std::string problem = label(source) + ": the entity's pose is not finite numbers (" + describePose(pose) + ")";
    if (object.placed) {
        engine_.log().error(problem + "; it stays at " + describeValue(object.seen.position));
        // Writing the good pose back to the entity lets the next sync read it as unmoved, rather
        // than report the same pose again.
        transform.setPosition(object.seen.position);
        transform.setRotation(object.seen.rotation);
    } else if (!object.poseRefused) {
        engine_.log().error(problem + "; it is left out of physics until it has one");
        // Holds the message back on later syncs until a finite pose clears it.
        object.poseRefused = true;
    }
    return false;
}

// Hands over only velocities that differ from what writeBack() last stored, meaning a script set
// them. If 3 was written and the script sets 5, the 5 goes to Bullet, wakes the body and is noted
// as written. While the body is out of the world nothing is noted, so the change waits.
void WorldSync::takeVelocities(WorldObject& object, RigidBody& settings) {
    if (object.motion != Motion::Dynamic || !object.inWorld) return;
    btRigidBody& body = *object.rigidBody();
    if (settings.velocity() != object.writtenVelocity) {
        body.setLinearVelocity(toBullet(settings.velocity()));
        body.activate(true);
        object.writtenVelocity = settings.velocity();
    }
    if (settings.angularVelocity() != object.writtenAngularVelocity) {
        body.setAngularVelocity(toBullet(settings.angularVelocity()));
        body.activate(true);
        object.writtenAngularVelocity = settings.angularVelocity();
    }
}

// With four substeps the fractions are 0.25, 0.5, 0.75 and 1. Only the world transform is set, so
// Bullet sees the gap to the previous one and gives the body the speed to push with.
void WorldSync::moveKinematics(float fraction) {
    const bool last = fraction >= 1;
    for (WorldObject* object : moving_)
        object->rigidBody()->setWorldTransform(toBullet(last ? object->moveTo : BodyPose::lerp(object->moveFrom, object->moveTo, fraction)));
    // Emptied on arrival, so the next scripted move records a fresh start.
    if (last) moving_.clear();
}

void WorldSync::writeBack() {
    for (auto& [id, owned] : objects_) {
        WorldObject& object = *owned;
        RigidBody* settings = object.body.get();
        if (object.kind != WorldObject::Kind::Body || !object.inWorld || !settings) continue;
        btRigidBody& body = *object.rigidBody();
        Vec3 velocity = fromBullet(body.getLinearVelocity()), spin = fromBullet(body.getAngularVelocity());
        // Only dynamic bodies write their pose; a kinematic one's pose belongs to the script, but
        // its velocities are still reported below.
        if (object.motion == Motion::Dynamic) {
            BodyPose pose = fromBullet(body.getWorldTransform() * translation(-object.centerOffset));
            if (!isFinite(pose) || !engine::isFinite(velocity) || !engine::isFinite(spin)) {
                engine_.log().error(label(*settings) + ": the simulation lost it (" + describePose(pose) +
                                    "); it is put back at " + describeValue(object.seen.position) + ", at rest");
                pose = object.seen;
                velocity = spin = Vec3::zero();
                body.setWorldTransform(toBullet(pose) * translation(object.centerOffset));
                body.setInterpolationWorldTransform(body.getWorldTransform());
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
            }
            Transform& transform = settings->transform();
            transform.setPosition(pose.position);
            transform.setRotation(pose.rotation);
            // Read back rather than copied from pose: the trip through the parent's space may
            // round it, and the next sync would take the difference for a scripted teleport.
            object.seen = poseOf(transform);
        }
        settings->setVelocity(velocity);
        settings->setAngularVelocity(spin);
        // Read back as well, so that the next comparison is with exactly what the component holds.
        object.writtenVelocity = settings->velocity();
        object.writtenAngularVelocity = settings->angularVelocity();
        object.current = object.seen;
        settings->recordStepPoses(object.previous, object.current);
    }
}

// Yields blended poses only for dynamic bodies that moved in the last step and have not been moved
// since.
void WorldSync::collectDrawPoses(float fraction, std::vector<DrawPoseSource::Pose>& out) const {
    for (const auto& [id, owned] : objects_) {
        const WorldObject& object = *owned;
        const RigidBody* settings = object.body.get();
        const Entity* entity = object.entity.get();
        if (object.kind != WorldObject::Kind::Body || object.motion != Motion::Dynamic || !object.inWorld) continue;
        if (!settings || !entity) continue;
        // At rest it is drawn where it is; moved by a script since the step, where the script put it.
        const BodyPose& current = settings->currentPose();
        if (settings->previousPose() == current || poseOf(settings->transform()) != current) continue;
        const BodyPose drawn = settings->interpolatedPose(fraction);
        out.push_back({entity, drawn.position, drawn.rotation});
    }
}

void WorldSync::refilter() {
    for (auto& [id, object] : objects_)
        if (object->inWorld) bullet_.world().refreshBroadphaseProxy(object->object.get());
}

void WorldSync::applyGravity(Vec3 gravity) {
    // Kept for bodies built or resettled later, which read it in applyBodySettings().
    gravity_ = gravity;
    for (auto& [id, object] : objects_) {
        RigidBody* settings = object->body.get();
        if (object->kind != WorldObject::Kind::Body || !settings || !settings->useGravity()) continue;
        object->rigidBody()->setGravity(toBullet(gravity));
        // A body asleep would otherwise hang where it is under the new gravity.
        object->rigidBody()->activate(true);
    }
}

void WorldSync::onBodyRemoved(const Component& owner, std::function<void(btRigidBody&)> call) {
    // Holds the owner weakly; remove() discards expired entries before it calls anyone.
    bodyRemoved_.push_back({owner.token(), std::move(call)});
}

WorldObject* WorldSync::bodyObjectOf(const Entity& entity) const {
    const RigidBody* body = entity.getComponent<RigidBody>();
    if (!body) return nullptr;
    auto it = bySource_.find(body);
    // Null also for a body not synced yet, or when the entry belongs to an earlier component at
    // the same address.
    return it != bySource_.end() && it->second->stands(*body) ? it->second : nullptr;
}

}  // namespace engine
