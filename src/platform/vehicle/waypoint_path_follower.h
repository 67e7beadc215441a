#pragma once
// Walks its entity along a path of waypoints; stop() halts it where it is.
#include "platform/engine/scene_script.h"

namespace engine {

class WaypointPathFollower : public SceneScript {
public:
    void stop() { moving_ = false; }
    bool moving() const { return moving_; }

private:
    bool moving_ = true;
};

}  // namespace engine
