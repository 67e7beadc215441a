#pragma once
// What a ray or shape cast hit first: where, facing which way, how far along, which collider of which
// entity (and the body it is a part of, if any), and the ground surface there.
#include "platform/engine/ref.h"
#include "platform/engine/vec3.h"
#include "platform/physics/ground_surface.h"

namespace engine {

class Collider;
class Entity;
class RigidBody;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;          // unit length, out of the surface hit
    float distance = 0;   // from the origin along the direction; for a shape cast, how far the shape moved
    Ref<Collider> collider;
    Ref<Entity> entity;   // the collider's
    Ref<RigidBody> body;  // empty for static colliders and triggers
    GroundSurface surface = GroundSurface::Dirt;
};

}  // namespace engine
