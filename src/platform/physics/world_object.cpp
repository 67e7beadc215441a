/*
 * Links Bullet collision objects to the engine components they stand for, in both directions.
 * adopt() marks a Bullet object and of() reads the mark back; partAt() then turns a child index
 * into a collider, on which side() and surfaceAt() build.
 */
#include "platform/physics/world_object.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/entity.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_layers.h"
#include "platform/physics/rigid_body.h"

namespace engine {

namespace {
// Marks our objects among any that other libraries add to the same Bullet world.
constexpr int kOurs = 0x6d756474;
}  // namespace

WorldObject::WorldObject(std::uint64_t id_, Kind kind_, const Component& source_)
    : id(id_), kind(kind_), token(source_.token()), source(&source_) {}

// Defined here because the header only forward declares the Bullet types that the unique_ptrs
// delete.
WorldObject::~WorldObject() = default;

WorldObject* WorldObject::of(const btCollisionObject* object) {
    // The mark is tested before the cast, since another library's user pointer may point to
    // anything.
    if (!object || object->getUserIndex3() != kOurs) return nullptr;
    return static_cast<WorldObject*>(object->getUserPointer());
}

void WorldObject::adopt(std::unique_ptr<btCollisionObject> made) {
    // The Bullet object keeps a raw pointer, so this WorldObject must stay at its address while
    // that object is in use.
    made->setUserPointer(this);
    made->setUserIndex3(kOurs);
    object = std::move(made);
}

btRigidBody* WorldObject::rigidBody() const { return object ? btRigidBody::upcast(object.get()) : nullptr; }

bool WorldObject::stands(const Component& other) const {
    // A new component can be given a dead one's address, so the tokens must also share an owner:
    // neither orders before the other.
    return source == &other && !token.owner_before(other.token()) && !other.token().owner_before(token);
}

bool WorldObject::meet(const WorldObject& a, const WorldObject& b, const CollisionLayers& layers) {
    if (!layers.meet(a.layer, b.layer)) return false;
    if (a.kind == Kind::Trigger || b.kind == Kind::Trigger)
        return (a.motion != Motion::Static || b.motion != Motion::Static) && (a.owner == nullptr || a.owner != b.owner);
    // Without a trigger one side must be dynamic, so two kinematic bodies, or a kinematic and a
    // static one, never meet.
    return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

const WorldPart* WorldObject::partAt(int childIndex) const {
    if (kind == Kind::Body) {
        // A child index is not an index into parts: with childParts {0, 2}, child 1 is parts[2].
        if (childIndex >= 0 && childIndex < static_cast<int>(childParts.size()))
            return &parts[static_cast<std::size_t>(childParts[static_cast<std::size_t>(childIndex)])];
        return childParts.empty() ? nullptr : &parts[static_cast<std::size_t>(childParts.front())];
    }
    return parts.empty() ? nullptr : &parts.front();
}

ContactSide WorldObject::side(int childIndex) const {
    const WorldPart* part = partAt(childIndex);
    Collider* collider = part ? part->collider.get() : nullptr;
    ContactSide out{collider ? Ref<Entity>(collider->entity()) : entity, collider, {}};
    // Left empty when the body sits on the collider's own entity, which would otherwise hear of
    // the contact twice.
    if (RigidBody* rider = body.get(); rider && &rider->entity() != out.colliderEntity.get()) out.bodyEntity = rider->entity();
    return out;
}

GroundSurface WorldObject::surfaceAt(int childIndex, Vec3 worldPoint) const {
    const WorldPart* part = partAt(childIndex);
    Collider* collider = part ? part->collider.get() : nullptr;
    if (!collider) return GroundSurface::Dirt;
    return collider->surfaceAt(collider->transform().inverseTransformPoint(worldPoint));
}

}  // namespace engine
