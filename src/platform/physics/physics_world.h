#pragma once
// The physics of the engine's loaded scenes, on Bullet: one dynamics world for every loaded scene,
// advanced by the engine's fixed step. Made with an engine, it attaches itself as the engine's physics,
// as the Physics service scripts query and as the PhysicsWorld service the platform libraries that build
// on Bullet look up; it detaches when destroyed.
//
// Each step: the world is brought in step with the scenes (see WorldSync), stepped in kSubsteps equal
// internal steps, the bodies' poses and velocities are written back to their entities, and then the
// step's trigger and collision events go to the scripts of both sides of each pair (see ContactTracker),
// through Engine::deliverTrigger and Engine::deliverCollision. A side is the collider's entity and, for a
// part of a body, the body's entity too. A pair that ends because one side was disabled or deactivated
// is left as usual; one whose side was destroyed ends in silence, as nothing is left to name.
//
// Bullet's own types appear only here and in the platform libraries that build on this one (the vehicle
// package); game code reaches physics through Physics and the components.
#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/draw_pose_source.h"
#include "platform/engine/physics_stepper.h"
#include "platform/engine/vec3.h"
#include "platform/physics/collision_layers.h"
#include "platform/physics/ground_surface.h"
#include "platform/physics/physics.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class BulletWorld;
class Component;
class ContactTracker;
class Engine;
class Entity;
class WorldSync;

class PhysicsWorld final : public PhysicsStepper, public Physics, public DrawPoseSource {
public:
    // Two internal steps of 0.01 s for each fixed step of 0.02 s. A car's suspension is a set of stiff
    // springs integrated once per internal step: at 50 Hz a spring stiff enough to carry a loaded truck
    // over rough ground overshoots and rings, and Bullet's solver and raycast vehicle are tuned for steps
    // of 1/60 s or less. A car at 100 km/h also moves 28 cm per internal step instead of 56, so it does
    // not pass through a thin wall. The steps are equal, so that every run is the same.
    static constexpr int kSubsteps = 2;
    static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void step(double seconds) override;
    // What step() does first; for a library that needs the Bullet body of an entity added this frame.
    void syncScenes();

    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, QueryFilter filter = {}) const override;
    std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                         QueryFilter filter = {}) const override;
    CollisionLayers& layers() override { return layers_; }
    Vec3 gravity() const override { return gravity_; }
    void setGravity(Vec3 gravity) override;

    // Each dynamic body that moved in the last step, between its last two poses by the clock's physics
    // fraction; not one whose pose a script has set since (a teleport shows at once, where it was sent).
    void collectDrawPoses(std::vector<Pose>& out) const override;

    // For the platform libraries that build on Bullet (the vehicle package); see contact_raycaster.h for
    // the wheel rays.
    btDiscreteDynamicsWorld& dynamicsWorld() const;
    // The Bullet body of the entity's RigidBody, once a step (or syncScenes) has made it. It stays the same
    // body through changes of shape and kind, until the entity is deactivated or destroyed; `call` hears of
    // that first, for as long as the component `owner` (a vehicle, say) lives.
    btRigidBody* rigidBodyOf(const Entity& entity) const;
    void onBodyRemoved(const Component& owner, std::function<void(btRigidBody&)> call);
    // The height of the lowest point of the world's fixed, solid objects (the terrain's deepest dip, say);
    // `above` when there are none lower.
    float lowestGround(float above) const;
    // The ground surface of one of this world's objects at a point (a wheel's contact point, say); Dirt
    // for an object the world did not make.
    static GroundSurface surfaceAt(const btCollisionObject& object, Vec3 worldPoint);

private:
    Engine& engine_;
    CollisionLayers layers_;
    std::uint64_t layersSeen_ = 0;
    Vec3 gravity_ = kDefaultGravity;
    std::unique_ptr<BulletWorld> bullet_;
    std::unique_ptr<WorldSync> sync_;
    std::unique_ptr<ContactTracker> contacts_;
};

}  // namespace engine
