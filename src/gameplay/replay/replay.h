#pragma once
// One run of a level as it was played: which level and vehicle, the random seed the run started from, the
// player's hands frame by frame (the frame's length, the two virtual axes and the keys that went down and
// came up), the finish time, and the vehicle's path sampled on the level's clock for a ghost to follow.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/quat.h"
#include "platform/engine/vec3.h"

namespace game {

struct Replay {
    static constexpr int kVersion = 1;
    // The most frames a run keeps: an hour of play at the frame loop's sixty a second. A run still going
    // after that is no best run to keep, and a file that holds more is damaged.
    static constexpr std::size_t kMaxFrames = 60 * 60 * 60;

    struct Frame {
        double seconds = 0;  // real seconds of the frame
        float horizontal = 0, vertical = 0;
        std::vector<std::string> down, up;
        bool operator==(const Frame&) const = default;
    };

    struct PathPoint {
        double time = 0;  // level seconds
        engine::Vec3 position;
        engine::Quat rotation;
        bool operator==(const PathPoint& o) const {
            return time == o.time && position == o.position && rotation.x == o.rotation.x &&
                   rotation.y == o.rotation.y && rotation.z == o.rotation.z && rotation.w == o.rotation.w;
        }
    };

    int levelSet = 0, level = 0, vehicle = 0;
    std::uint32_t seed = 0;
    int finishMs = -1;  // the completion time on the level's screen; -1 while unfinished
    std::vector<Frame> frames;
    std::vector<PathPoint> path;

    bool operator==(const Replay&) const = default;

    // Where the vehicle was at `time` level seconds, between the two samples around it; the first before
    // the path starts, the last after it ends. Needs a path that is not empty.
    PathPoint poseAt(double time) const;
};

}  // namespace game
