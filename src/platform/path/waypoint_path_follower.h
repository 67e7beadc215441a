#pragma once
// Walks its entity along a path of waypoints at a steady speed, frame by frame on game time, by setting
// its transform: round and round (Loop), there and back (PingPong), or once to the end (Once). It heads
// first for waypoint 0 from wherever it stands, carries what is left of a frame's distance past each
// waypoint it reaches, and, when asked, turns to face the way it goes. stop() halts it where it is.
//
// The waypoints are fixed points, or, when waypointTargets is not empty, the entities listed there, at
// wherever they are each frame. A destroyed target, a speed or a turn speed that is not a finite number
// of 0 or more stop the follower with one error line that names it.
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/engine/transform.h"
#include "platform/engine/vec3.h"

namespace engine {

enum class WaypointPathMode { Loop, PingPong, Once };

class WaypointPathFollower : public SceneScript {
public:
    std::vector<Vec3> waypoints;                  // world positions
    std::vector<Ref<Transform>> waypointTargets;  // used instead of waypoints when not empty
    float speed = 2;                              // m/s
    WaypointPathMode mode = WaypointPathMode::Loop;
    bool lookAlongPath = true;
    bool keepUpright = true;  // turn about the vertical only, as an animal on a slope does
    float turnSpeed = 360;    // degrees a second; 0 faces the new way at once

    void stop() { moving_ = false; }
    // Moves on from where it stopped; a Once path that reached its end stays there.
    void resume() { moving_ = !finished_; }
    bool moving() const { return moving_; }
    // Once reached the last waypoint.
    bool finished() const { return finished_; }
    // The waypoint it is heading for.
    int targetIndex() const { return target_; }

    void onUpdate() override;
    void describe(Inspector& in) override;

private:
    bool readPath(std::vector<Vec3>& points);
    bool checkSettings();
    void halt(const std::string& why);
    // Moves on to the waypoint after the one just reached; false when there is none.
    bool next(int count);
    void face(Vec3 heading, float seconds);

    bool moving_ = true;
    bool finished_ = false;
    int target_ = 0;
    int direction_ = 1;
};

}  // namespace engine
