/*
 * Finds a vehicle's pose at a given time by blending the two path samples around it, positions
 * linearly and rotations spherically.
 */
#include "gameplay/replay/replay.h"

#include <algorithm>
#include <cassert>

namespace game {

Replay::PathPoint Replay::poseAt(double time) const {
    assert(!path.empty() && "a ghost needs a path: check the replay has one before asking where it was");
    if (time <= path.front().time) return path.front();
    if (time >= path.back().time) return path.back();
    // Needs samples sorted by time; the returns above leave a sample on both sides of `time`.
    auto after = std::upper_bound(path.begin(), path.end(), time, [](double t, const PathPoint& p) { return t < p.time; });
    const PathPoint& b = *after;
    const PathPoint& a = *(after - 1);
    const float t = b.time > a.time ? static_cast<float>((time - a.time) / (b.time - a.time)) : 0.0f;
    return {time, engine::Vec3::lerp(a.position, b.position, t), engine::Quat::slerp(a.rotation, b.rotation, t)};
}

}  // namespace game
