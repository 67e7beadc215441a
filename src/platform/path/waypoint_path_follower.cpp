/*
 * Each frame turns speed and elapsed time into a distance to spend, walks it along the waypoints,
 * then sets the position once and turns towards the last heading. Settings and path are read anew
 * each frame because both may change in between; a bad one ends in halt(). The target index,
 * direction and finished flag carry the place on the path from frame to frame, and next() advances
 * them.
 */
#include "platform/path/waypoint_path_follower.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/engine/value_check.h"

namespace engine {

namespace {
// Closer than this is there.
constexpr float kArrived = 1e-5f;
}  // namespace

void WaypointPathFollower::onUpdate() {
    if (!moving_) return;
    std::vector<Vec3> points;
    if (!checkSettings() || !readPath(points) || points.empty()) return;
    const int count = static_cast<int>(points.size());
    // The path may have become shorter since the last frame.
    target_ = std::clamp(target_, 0, count - 1);
    const auto seconds = static_cast<float>(engine().clock().deltaTime());
    // The waypoints reached in one lap, after which the path repeats.
    const int period = mode == WaypointPathMode::Loop ? count : 2 * (count - 1);
    float left = speed * seconds, lap = 0;
    // Starting at -1 keeps the approach to the first waypoint, which is not part of the lap, out
    // of the lap's length.
    int inLap = -1;  // laps count from the first waypoint reached
    Vec3 at = transform().position(), heading;
    while (left > 0) {
        const Vec3 to = points[static_cast<std::size_t>(target_)] - at;
        const float distance = to.length();
        // Here left is above 0, so distance is too and the division below is sound.
        if (distance > left) {
            at += to * (left / distance);
            heading = to;
            break;
        }
        at = points[static_cast<std::size_t>(target_)];
        left -= distance;
        // Waypoints on the same spot give no direction, so the earlier heading stands.
        if (distance > kArrived) heading = to;
        if (inLap >= 0) lap += distance;
        if (!next(count)) break;
        // With 4 points a lap is 4 waypoints in Loop and 2 * 3 = 6 in PingPong (1, 2, 3, 2, 1, 0
        // after waypoint 0).
        if (++inLap < period) continue;
        // Whole laps that fit in what is left end where they began: skip them, or stop on a path of no length.
        if (lap < kArrived) break;
        // With 23 m left and a lap of 10 m, 3 m remain to walk, so a long frame does not go round
        // lap after lap.
        left = std::fmod(left, lap);
        lap = 0;
        inLap = 0;
    }
    transform().setPosition(at);
    if (lookAlongPath) face(heading, seconds);
}

bool WaypointPathFollower::checkSettings() {
    // An infinite speed would make the distance left infinite, and fmod of that is NaN.
    if (!(std::isfinite(speed) && speed >= 0)) {
        halt("the speed must be a finite number of 0 or more m/s, got " + describeValue(speed));
        return false;
    }
    if (!(std::isfinite(turnSpeed) && turnSpeed >= 0)) {
        halt("the turn speed must be a finite number of 0 or more degrees a second, got " + describeValue(turnSpeed));
        return false;
    }
    return true;
}

// False means halt() has been called. An empty path is no error: onUpdate just waits for points.
bool WaypointPathFollower::readPath(std::vector<Vec3>& points) {
    if (waypointTargets.empty()) {
        points = waypoints;
        return true;
    }
    for (std::size_t i = 0; i < waypointTargets.size(); ++i) {
        Transform* target = waypointTargets[i].get();
        if (!target) {
            halt("waypoint target " + std::to_string(i) + " is empty or destroyed");
            return false;
        }
        points.push_back(target->position());
    }
    return true;
}

void WaypointPathFollower::halt(const std::string& why) {
    // With this cleared onUpdate returns at once, so the error is logged once and not every frame.
    moving_ = false;
    log().error("WaypointPathFollower on '" + entity().name() + "' stopped: " + why);
}

bool WaypointPathFollower::next(int count) {
    // moving_ stays set, so the follower still goes after a single point that moves.
    if (count == 1) return false;  // there already, with nowhere else to go
    switch (mode) {
        case WaypointPathMode::Loop:
            target_ = (target_ + 1) % count;
            return true;
        case WaypointPathMode::PingPong:
            // Turning before the step keeps an end from being visited twice: with 3 points, 2 is
            // followed by 1.
            if (target_ + direction_ < 0 || target_ + direction_ >= count) direction_ = -direction_;
            target_ += direction_;
            return true;
        case WaypointPathMode::Once:
            if (target_ + 1 < count) {
                ++target_;
                return true;
            }
            // This flag keeps resume() from starting the walk again.
            finished_ = true;
            moving_ = false;
            return false;
    }
    return false;
}

void WaypointPathFollower::face(Vec3 heading, float seconds) {
    // A purely vertical heading becomes zero here, and the rotation is then left alone.
    if (keepUpright) heading.y = 0;
    if (heading.length() < kArrived) return;
    const Quat wanted = Quat::lookRotation(heading);
    const Quat now = transform().rotation();
    // A quaternion and its negative are the same rotation, hence fabs; min keeps rounding above 1
    // from making acos return NaN.
    const float cosHalf =
        std::min(1.0f, std::fabs(now.x * wanted.x + now.y * wanted.y + now.z * wanted.z + now.w * wanted.w));
    const float angle = 2 * std::acos(cosHalf) * 180 / std::numbers::pi_v<float>;
    const float step = turnSpeed * seconds;
    // At 360 degrees a second and 1/60 s the step is 6, so a 90 degree turn covers 6/90 of the
    // way. An angle of 0 takes the first branch and never divides.
    transform().setRotation(turnSpeed == 0 || angle <= step ? wanted : Quat::slerp(now, wanted, step / angle));
}

void WaypointPathFollower::describe(Inspector& in) {
    in.field("waypoints", waypoints);
    in.field("waypointTargets", waypointTargets);
    in.field("speed", speed);
    in.field("mode", mode);
    in.field("lookAlongPath", lookAlongPath);
    in.field("keepUpright", keepUpright);
    in.field("turnSpeed", turnSpeed);
    in.readOnly("moving", moving_);
    in.readOnly("finished", finished_);
    in.readOnly("targetIndex", target_);
    in.op("stop", &WaypointPathFollower::stop);
    in.op("resume", &WaypointPathFollower::resume);
}

}  // namespace engine
