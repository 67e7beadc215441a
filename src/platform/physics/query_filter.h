#pragma once
// Which colliders a ray or shape cast may hit: those on the layers of the mask (by default every layer but
// the camera's), trigger volumes unless told
// to pass through them, and none of the entity the query ignores (a camera's car, a character casting for
// its own feet), its children included.
#include "platform/physics/collision_layers.h"

namespace engine {

class Entity;

enum class TriggerHits { Include, Skip };

struct QueryFilter {
    LayerMask layers = kPhysicalLayers;
    TriggerHits triggers = TriggerHits::Include;
    const Entity* ignore = nullptr;
};

}  // namespace engine
