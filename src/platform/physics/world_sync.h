#pragma once
// Keeps the physics world in step with the loaded scenes. Each step it walks the active entities and
// makes the world match them: objects for new or re-enabled colliders and bodies, rebuilt shapes for
// changed colliders, scales and hierarchies, none for what was disabled, deactivated or destroyed, and
// the poses and velocities that scripts set. After the step it writes the bodies' poses and velocities
// back to their entities.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/draw_pose_source.h"
#include "platform/engine/vec3.h"
#include "platform/physics/world_object.h"

class btRigidBody;

namespace engine {

class BulletWorld;
class Collider;
class Engine;
class RigidBody;
class Transform;

class WorldSync {
public:
    WorldSync(Engine& engine, BulletWorld& bullet);
    ~WorldSync();

    void run();
    // Kinematic bodies travel to their scripted poses over the substeps: `fraction` of the way is done
    // after the next one.
    void moveKinematics(float fraction);
    void writeBack();
    // See PhysicsWorld::collectDrawPoses.
    void collectDrawPoses(float fraction, std::vector<DrawPoseSource::Pose>& out) const;

    // After a change of which layers meet, so that Bullet sorts every pair again.
    void refilter();
    void applyGravity(Vec3 gravity);

    WorldObject* bodyObjectOf(const Entity& entity) const;
    // `call` runs before the Bullet body of a RigidBody goes away (its entity deactivated or destroyed),
    // so that anything holding it (a vehicle) can let go; for as long as `owner` lives.
    void onBodyRemoved(const Component& owner, std::function<void(btRigidBody&)> call);

private:
    WorldObject& obtain(const Component& source, WorldObject::Kind kind);
    void syncCollider(Collider& collider, RigidBody* rides);
    void syncBody(RigidBody& body, const std::vector<Collider*>& colliders);
    // Builds the parts that changed, reusing the rest; reports each part that cannot collide once.
    bool refreshParts(WorldObject& object, std::vector<WorldPart> wanted, bool dynamic);
    void rebuildCompound(WorldObject& object);
    void applyBodySettings(WorldObject& object, const RigidBody& body);
    void placeCollider(WorldObject& object, Collider& collider, bool replaced);
    void placeBody(WorldObject& object, RigidBody& body, bool rebuilt);
    bool acceptPose(WorldObject& object, const Component& source, Transform& transform, const BodyPose& pose);
    void takeVelocities(WorldObject& object, RigidBody& body);
    void remove(WorldObject& object);

    Engine& engine_;
    BulletWorld& bullet_;
    Vec3 gravity_;
    std::map<std::uint64_t, std::unique_ptr<WorldObject>> objects_;  // in creation order
    std::unordered_map<const Component*, WorldObject*> bySource_;
    std::vector<WorldObject*> moving_;  // kinematic bodies on their way in the coming step
    struct Listener {
        std::weak_ptr<void> owner;
        std::function<void(btRigidBody&)> call;
    };
    std::vector<Listener> bodyRemoved_;
    std::uint64_t nextId_ = 1;
    std::uint64_t pass_ = 0;
};

}  // namespace engine
