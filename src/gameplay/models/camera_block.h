#pragma once
// Keeps the follow camera out of a prop that a car may pass under or brush past: a box round the prop's
// drawn shape (a tree's crown, a house's roof and eaves) on the camera layer, which nothing but the
// camera's cast meets, so the car still drives under the branches the camera stays out of.
#include <limits>

#include "platform/engine/entity.h"

namespace game {

class CameraBlock {
public:
    // Adds the box as a collider of `prop`, beside any it has, fitted to the mesh its renderer draws from
    // `floor` up (in the prop's own space): a crown leaves the room under it free for the camera to duck into.
    static void addTo(engine::Entity& prop, float floor = -std::numeric_limits<float>::infinity());
};

}  // namespace game
