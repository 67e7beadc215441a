/*
 * Edits the table of which layers meet, one 32-bit mask per layer. Each edit writes both
 * directions, which keeps the table symmetric.
 */
#include "platform/physics/collision_layers.h"

#include <string>

#include "platform/engine/engine_error.h"

namespace engine {

void CollisionLayers::setMeet(int a, int b, bool meet) {
    // Both layers are checked before either mask is written, so a throw leaves the table as it
    // was.
    for (int layer : {a, b})
        if (layer < 0 || layer > 31) throw EngineError("collision layers: layer " + std::to_string(layer) + " is not 0 to 31");
    auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
    if (meet) {
        meets_[ia] |= layerBit(b);
        meets_[ib] |= layerBit(a);
    } else {
        // setMeet(2, 5, false) clears bit 5 in the mask of layer 2 and bit 2 in that of layer 5.
        meets_[ia] &= ~layerBit(b);
        meets_[ib] &= ~layerBit(a);
    }
    ++revision_;
}

}  // namespace engine
