/*
 * Measures steepness by central differences over the drawn ground, and tests map bounds with the
 * map centred on the origin.
 */
#include "gameplay/terrain/world_terrain.h"

#include <cmath>

namespace game {

float WorldTerrain::slopeAt(float x, float z) const {
    const float dx = groundAt(x + 1, z) - groundAt(x - 1, z), dz = groundAt(x, z + 1) - groundAt(x, z - 1);
    return std::hypot(dx, dz) / 2;
}

bool WorldTerrain::onMap(float x, float z, float margin) const {
    const float half = size() / 2 - margin;
    return std::fabs(x) <= half && std::fabs(z) <= half;
}

}  // namespace game
