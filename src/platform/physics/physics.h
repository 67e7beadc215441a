#pragma once
// The physics world as scripts reach it (a service of the engine): ray and sphere casts, which layers
// meet, and gravity. Queries see the world as the last physics step left it: a collider added or an entity
// moved since then counts from the next step on.
#include <optional>

#include "platform/engine/vec3.h"
#include "platform/physics/collision_layers.h"
#include "platform/physics/query_filter.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

class Physics {
public:
    virtual ~Physics() = default;

    // The first collider along the ray within `maxDistance`. Throws EngineError for a ray that is not
    // finite, a direction of zero length or a negative distance.
    virtual std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, QueryFilter filter = {}) const = 0;
    // The first collider that a sphere of `radius` moved along the ray would touch. Throws as raycast
    // does, and for a radius that is not above 0.
    virtual std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                 QueryFilter filter = {}) const = 0;

    virtual CollisionLayers& layers() = 0;
    virtual Vec3 gravity() const = 0;
    // Throws EngineError for a gravity that is not finite.
    virtual void setGravity(Vec3 gravity) = 0;
};

}  // namespace engine
