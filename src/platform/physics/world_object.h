#pragma once
// One collision object of the physics world and the components it stands for: a static collider, a
// trigger volume, or a rigid body with the colliders that are its parts. The Bullet object points back
// here through its user pointer (and a mark, so that objects others add are never taken for ours).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/vec3.h"
#include "platform/physics/body_pose.h"
#include "platform/physics/ground_surface.h"
#include "platform/physics/part_shape.h"

class btCollisionObject;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class CollisionLayers;
class Component;
class Entity;
class RigidBody;

enum class Motion { Static, Kinematic, Dynamic };

// A collider as the world built it.
struct WorldPart {
    Ref<Collider> collider;
    std::uint64_t revision = 0;
    BodyPose placement;  // in the body entity's space, unscaled; none for a static collider or a trigger
    Vec3 scale;          // the part entity's scale
    std::unique_ptr<PartShape> shape;  // none when it cannot collide (reported once)

    // Whether `other` needs the same Bullet shape, and whether it also sits in the same place.
    bool shapedLike(const WorldPart& other) const {
        return collider == other.collider && revision == other.revision && scale == other.scale;
    }
    bool builtLike(const WorldPart& other) const { return shapedLike(other) && placement == other.placement; }
};

// Who hears about a contact on one side: the collider's entity and, when the collider is a part of a body
// or rides one, the body's entity.
struct ContactSide {
    Ref<Entity> colliderEntity;
    Ref<Collider> collider;
    Ref<Entity> bodyEntity;
};

struct WorldObject {
    enum class Kind { Static, Trigger, Body };

    WorldObject(std::uint64_t id, Kind kind, const Component& source);
    ~WorldObject();

    static WorldObject* of(const btCollisionObject* object);
    // Takes the Bullet object made for this one and points it back here.
    void adopt(std::unique_ptr<btCollisionObject> made);
    btRigidBody* rigidBody() const;
    bool stands(const Component& source) const;

    // Whether a pair of objects may touch at all: their layers meet, something of the pair moves (a
    // trigger fires for what moves through it, or when it moves itself), and a trigger riding a body
    // ignores that body.
    static bool meet(const WorldObject& a, const WorldObject& b, const CollisionLayers& layers);

    // The part a contact or a hit reported by Bullet's child index belongs to (the first one if unknown).
    const WorldPart* partAt(int childIndex) const;
    ContactSide side(int childIndex) const;
    GroundSurface surfaceAt(int childIndex, Vec3 worldPoint) const;

    const std::uint64_t id;  // in order of creation: pairs and events are sorted by it
    const Kind kind;
    std::weak_ptr<void> token;  // of the collider or body it stands for
    const Component* source;    // compared only while the token lives
    Motion motion = Motion::Static;
    Ref<Entity> entity;           // whose transform places the object
    Ref<RigidBody> body;          // a body's own; for a trigger, the body it rides
    const RigidBody* owner = nullptr;  // the same, compared only
    int layer = 0;

    std::vector<WorldPart> parts;
    std::vector<int> childParts;  // a body's compound children, by the part each stands for
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> object;  // none while nothing of it can collide
    bool inWorld = false;

    std::uint64_t bodyRevision = 0;
    Vec3 centerOffset;             // the centre of mass from the entity, scaled, in the entity's frame
    BodyPose seen;                 // the entity's pose when the world last matched it...
    bool placed = false;           // ...once it had a pose the world could take
    bool poseRefused = false;      // a pose that is not finite was reported and not taken
    BodyPose moveFrom, moveTo;     // a kinematic body's way over this step, centre of mass included
    Vec3 writtenVelocity, writtenAngularVelocity;
    BodyPose previous, current;    // after the last two steps, for drawing between them
    std::uint64_t pass = 0;        // the last sync that found it wanted
};

}  // namespace engine
