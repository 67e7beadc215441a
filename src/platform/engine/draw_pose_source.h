#pragma once
// What moves entities in fixed steps (the physics world) tells the picture: where to draw them this frame
// when that is not where their transforms say, between their last two steps, so that they move smoothly
// whatever the frame rate while game logic keeps reading the step's pose. Provided as a service by what
// moves them; the renderer and whatever must move with the picture read it through DrawnPlacement.
#include <vector>

#include "platform/engine/quat.h"
#include "platform/engine/vec3.h"

namespace engine {

class Entity;

class DrawPoseSource {
public:
    struct Pose {
        const Entity* entity;
        Vec3 position;  // in the world
        Quat rotation;
    };

    virtual ~DrawPoseSource() = default;
    // Adds each entity to draw elsewhere this frame, with where; every other is drawn where its transform says.
    virtual void collectDrawPoses(std::vector<Pose>& out) const = 0;
};

}  // namespace engine
