#pragma once
// Which colliders a ray or shape cast may hit: those on the layers of the mask, and trigger volumes
// unless told to pass through them.
#include "platform/physics/collision_layers.h"

namespace engine {

enum class TriggerHits { Include, Skip };

struct QueryFilter {
    LayerMask layers = kAllLayers;
    TriggerHits triggers = TriggerHits::Include;
};

}  // namespace engine
