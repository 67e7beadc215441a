#include "app/autopilot/pilot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace app {

namespace {

using engine::Vec3;

constexpr float kDegrees = 57.29578f;
constexpr double kDecideEvery = 0.1;   // seconds between looks for the clearest way
constexpr float kLookAhead = 30;       // metres of way that must be clear
constexpr float kHeadingStep = 10;     // degrees between the ways tried
constexpr int kHeadingSteps = 8;       // each side
constexpr int kHeadingStepsRound = 18;  // each side, all the way round, to get round a danger zone
constexpr int kSideBias = 3;            // steps further round it goes on the side it is going round
constexpr float kTopSpeed = 75;        // km/h on a clear straight way
constexpr float kTurnSpeed = 9;        // km/h with the target beside or behind
constexpr float kSpeedGain = 0.12f;    // pedal per km/h off the wanted speed
constexpr float kTooCloseToTurn = 18;  // metres
constexpr double kStuckAfter = 1.5;    // seconds of throttle without moving
constexpr double kBackOutFor = 2.2;
constexpr float kSnagAhead = 3;        // metres ahead of where it stuck that the thing it ran into lies
constexpr float kSnagRadius = 4;       // metres round that thing it keeps clear of
constexpr double kSnagFor = 30;        // seconds it remembers it
constexpr float kGoodStretch = 12;     // metres of clear way worth taking when none is clear to the end
constexpr float kGateApproach = 9;     // metres in front of a gate to line up on
constexpr float kGateBeyond = 12;
constexpr float kGateLinedUp = 3;
constexpr float kGateHalfWidth = 4;
constexpr float kRounding = 0.01f;   // metres nearer that are rounding, not a way in
constexpr float kZoneNear = 12;      // metres outside a danger zone's margin where it takes care to go round
constexpr float kZoneSpeed = 25;     // km/h there
constexpr float kBraking = 5;        // m/s^2 it slows by on the brakes, with some to spare for steering
constexpr float kAnimalLead = 0.4f;  // seconds of the vehicle's speed added to an animal's berth
constexpr float kZoneDeep = 2;       // metres into a zone's margin where it backs away rather than turn
constexpr double kZoneBackFor = 0.8;
constexpr double kNoProgressFor = 12;  // seconds without closing on a gate before running up to it afresh
constexpr double kRunUpFor = 20;       // seconds it tries to reach the run-up point
constexpr float kRunUp = 45;           // metres back along the gate's axis that the run-up starts from
constexpr float kRunUpReached = 6;
constexpr float kCloser = 2;           // metres nearer that count as progress
constexpr float kVolumeReach = 3;      // metres from a get-in volume's or a goal's middle to where it is entered

float wrap(float degrees) { return std::remainder(degrees, 360.0f); }

float bearingTo(Vec3 from, Vec3 to) { return std::atan2(to.x - from.x, to.z - from.z) * kDegrees; }

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The shortest distance on the ground plane from `p` to the segment from `a` to `b`.
float distanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len2 = dx * dx + dz * dz;
    const float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0f, 1.0f) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

}  // namespace

bool Pilot::tapNow(double seconds, double every) {
    sinceTap_ += seconds;
    if (sinceTap_ < every) return false;
    sinceTap_ = 0;
    return true;
}

PilotControls Pilot::steer(const PilotView& view, double seconds) {
    PilotControls out;
    switch (view.phase) {
        case PilotView::Phase::Dialog:  // its first button, "Later", has the focus
            if (tapNow(seconds, 0.5)) out.taps.push_back("Return");
            break;
        case PilotView::Phase::Tour:
            if (tapNow(seconds, 0.5)) out.taps.push_back("Space");
            break;
        case PilotView::Phase::Objective:
            if (tapNow(seconds, 0.5)) out.taps.push_back("Return");
            break;
        case PilotView::Phase::OnFoot:
            if (view.getInShown) {
                if (tapNow(seconds, 1)) out.taps.push_back("E");
            } else {
                out = walk(view, seconds);
            }
            break;
        case PilotView::Phase::Driving: out = drive(view, seconds); break;
        case PilotView::Phase::Over: break;
    }
    return out;
}

// On foot it keeps to the clearest way too: the vehicle it is not walking to stands braked in its way.
PilotControls Pilot::walk(const PilotView& view, double seconds) {
    PilotControls out;
    if (!view.target) return out;
    sinceChoice_ += seconds;
    if (sinceChoice_ >= kDecideEvery) {
        sinceChoice_ = 0;
        // Up to the edge of the volume it walks into, not the vehicle or the flag inside it.
        const float distance = flatDistance(view.position, *view.target) - kVolumeReach;
        chosenHeading_ = chooseHeading(view, bearingTo(view.position, *view.target), distance);
    }
    const float turn = wrap(chosenHeading_ - view.heading);
    out.horizontal = std::clamp(turn / 20, -1.0f, 1.0f);
    out.vertical = std::fabs(turn) < 50 ? 1.0f : 0.2f;
    return out;
}

PilotControls Pilot::drive(const PilotView& view, double seconds) {
    PilotControls out;
    if (view.uprightness < 0.5f) {
        // On its side or roof: the right key sets it back on its wheels once it has come to rest.
        if (tapNow(seconds, 1)) out.taps.push_back("R");
        return out;
    }
    sinceTap_ += seconds;
    sinceLastStuck_ += seconds;
    for (Snag& snag : snags_) snag.left -= seconds;
    std::erase_if(snags_, [](const Snag& snag) { return snag.left <= 0; });
    if (!view.target) {
        out.vertical = view.forwardKmh > 1 ? -0.5f : 0;
        return out;
    }
    const Vec3 aim = watchProgress(view, view.targetIsGate ? throughGate(view) : *view.target, seconds);
    const float distance = flatDistance(view.position, aim);
    const float bearing = bearingTo(view.position, aim);
    if (backingFor_ > 0) {
        backingFor_ -= seconds;
        out.vertical = -1;
        out.horizontal = backingSteer_;
        return out;
    }
    if (const std::optional<float> away = awayFromZone(view)) {
        // Deep in a danger zone's margin and heading in: turning round would carry it in, so it backs away,
        // the wheel turned so that the nose swings out.
        backOut(wrap(*away - view.heading) >= 0 ? -1.0f : 1.0f, kZoneBackFor);
        out.vertical = -1;
        out.horizontal = backingSteer_;
        return out;
    }
    sinceChoice_ += seconds;
    if (sinceChoice_ >= kDecideEvery) {
        sinceChoice_ = 0;
        chosenHeading_ = chooseHeading(view, bearing, distance);
    }
    const float turn = wrap(chosenHeading_ - view.heading);
    out.horizontal = std::clamp(turn / 30, -1.0f, 1.0f);
    if (distance < kTooCloseToTurn && std::fabs(turn) > 90 && std::fabs(view.forwardKmh) < 15) {
        // Right beside or behind it: the turning circle would carry it round and round. Back away instead,
        // the wheel turned so that the nose swings towards it.
        backOut(turn >= 0 ? -1.0f : 1.0f, kBackOutFor * 0.8);
        return out;
    }
    const float wanted = wantedSpeed(view, turn, distance);
    out.vertical = std::clamp((wanted - view.forwardKmh) * kSpeedGain, -0.8f, 1.0f);
    // A little throttle held keeps the speed rather than coasting down on rough ground.
    if (out.vertical > -0.1f) out.vertical = std::max(out.vertical, 0.2f);
    watchStuck(view, out.vertical, wrap(bearing - view.heading), seconds);
    return out;
}

// A gate is driven through straight: the point aimed at runs along the gate's axis, from in front of the
// gate on the near side while the vehicle is still off to one side, to beyond it once it is lined up.
Vec3 Pilot::throughGate(const PilotView& view) const {
    const Vec3 gate = *view.target;
    Vec3 facing{view.gateFacing.x, 0, view.gateFacing.z};
    facing = facing.normalized();
    const Vec3 off = view.position - gate;
    const float along = Vec3::dot(off, facing);
    const float across = std::fabs(Vec3::dot(off, Vec3{facing.z, 0, -facing.x}));
    const float side = along >= 0 ? 1.0f : -1.0f;
    if (std::fabs(along) < kGateLinedUp || across < kGateHalfWidth * 0.6f) return gate - facing * side * kGateBeyond;
    return gate + facing * side * std::clamp(std::fabs(along) * 0.5f, 0.0f, kGateApproach);
}

bool Pilot::nearKeepout(const PilotView& view, bool animal, float further) {
    return std::any_of(view.keepouts.begin(), view.keepouts.end(), [&](const PilotView::Keepout& k) {
        return k.moving == animal && flatDistance(view.position, k.center) < k.radius + kZoneNear + further;
    });
}

// An animal walks on while the vehicle turns away from it: the faster it goes, the wider the berth.
float Pilot::animalMargin(const PilotView& view) { return std::fabs(view.forwardKmh) / 3.6f * kAnimalLead; }

// Metres it takes to brake from its speed down to the speed it keeps near a danger zone.
float Pilot::slowingDistance(const PilotView& view) {
    const float now = view.forwardKmh / 3.6f, then = kZoneSpeed / 3.6f;
    return now > then ? (now * now - then * then) / (2 * kBraking) : 0;
}

// The bearing straight out of the danger zone whose margin it is deep in, heading in; none otherwise.
std::optional<float> Pilot::awayFromZone(const PilotView& view) const {
    for (const PilotView::Keepout& k : view.keepouts) {
        if (k.moving || flatDistance(view.position, k.center) > k.radius - kZoneDeep) continue;
        if (view.target && flatDistance(*view.target, k.center) < k.radius) continue;
        const float away = bearingTo(k.center, view.position);
        if (std::fabs(wrap(away - view.heading)) > 90) return away;
    }
    return std::nullopt;
}

// Circling a gate without closing on it (caught below a ledge beside it, say), it drives back to a point
// well before the gate on its axis, on the side it is on, and runs up to the gate from there.
Vec3 Pilot::watchProgress(const PilotView& view, Vec3 aim, double seconds) {
    const Vec3 target = *view.target;
    const float toTarget = flatDistance(view.position, target);
    if (!progressTarget_ || flatDistance(*progressTarget_, target) > 0.5f) {
        progressTarget_ = target;
        runUp_.reset();
        closest_ = toTarget;
        sinceCloser_ = 0;
    }
    sinceCloser_ += seconds;
    if (toTarget < closest_ - kCloser) closest_ = toTarget, sinceCloser_ = 0;
    if (runUp_) {
        runUpFor_ += seconds;
        if (flatDistance(view.position, *runUp_) > kRunUpReached && runUpFor_ < kRunUpFor) return *runUp_;
        runUp_.reset();
        closest_ = toTarget;
        sinceCloser_ = 0;
    }
    if (!view.targetIsGate || sinceCloser_ < kNoProgressFor) return aim;
    const Vec3 facing = Vec3{view.gateFacing.x, 0, view.gateFacing.z}.normalized();
    const float side = Vec3::dot(view.position - target, facing) >= 0 ? 1.0f : -1.0f;
    runUp_ = target + facing * side * kRunUp;
    runUpFor_ = 0;
    return *runUp_;
}

// The way nearest the target's bearing that is clear of solid things and keep-outs, trying both sides
// in turn; with none clear all the way, the nearest clear for a good stretch, else a way round the
// keep-out in between, else the one clear furthest.
float Pilot::chooseHeading(const PilotView& view, float bearing, float distance) {
    const float reach = std::clamp(distance, 4.0f, kLookAhead);
    float best = bearing, bestClear = -1;
    std::optional<float> stretch;
    float stretchClear = 0;
    const float offset = wrap(chosenHeading_ - bearing);
    const float firstSide = offset >= 0 ? 1.0f : -1.0f;
    // Already going round a danger zone on one side, it keeps to that side, further round if need be,
    // unless the other side is much nearer the target's way: swinging from one side to the other, it
    // would cut across the zone's margin.
    const int bias = std::fabs(offset) > kHeadingStep / 2 && nearKeepout(view, false) ? kSideBias : 0;
    for (int i = 0; i <= kHeadingSteps + bias; ++i) {
        // Its own side at step i, the other side `bias` steps behind; straight at the target once.
        for (const auto& [side, step] : {std::pair{firstSide, i}, std::pair{-firstSide, i - bias}}) {
            const int last = side == firstSide ? kHeadingSteps + bias : kHeadingSteps;
            if (step < 0 || step > last || (step == 0 && side != firstSide)) continue;
            const float heading = bearing + side * kHeadingStep * static_cast<float>(step);
            const float clear = view.clearance ? view.clearance(heading, reach) : reach;
            const bool open = clear >= reach - 0.5f && !blockedByKeepout(view, heading, reach);
            if (open) {
                clearAhead_ = clear;
                return heading;
            }
            if (!stretch && clear >= kGoodStretch && !blockedByKeepout(view, heading, clear)) stretch = heading, stretchClear = clear;
            if (clear > bestClear) bestClear = clear, best = heading;
        }
    }
    if (stretch) {
        clearAhead_ = stretchClear;
        return *stretch;
    }
    if (blockedByKeepout(view, best, bestClear)) {
        if (const std::optional<float> round = wayRound(view, bearing, firstSide)) return *round;
    }
    clearAhead_ = bestClear;
    return best;
}

// Every way towards the target leads into a keep-out, as from the edge of a danger zone that lies in
// between: the nearest way further round that is clear for a good stretch and keeps out, if any.
std::optional<float> Pilot::wayRound(const PilotView& view, float bearing, float firstSide) {
    for (int step = kHeadingSteps + 1; step <= kHeadingStepsRound; ++step) {
        for (float side : {firstSide, -firstSide}) {
            const float heading = bearing + side * kHeadingStep * static_cast<float>(step);
            const float clear = view.clearance ? view.clearance(heading, kGoodStretch) : kGoodStretch;
            if (clear >= kGoodStretch - 0.5f && !blockedByKeepout(view, heading, clear)) {
                clearAhead_ = clear;
                return heading;
            }
        }
    }
    return std::nullopt;
}

bool Pilot::blockedByKeepout(const PilotView& view, float heading, float reach) const {
    const float radians = heading / kDegrees;
    const Vec3 end = view.position + Vec3{std::sin(radians), 0, std::cos(radians)} * reach;
    for (const Snag& snag : snags_)
        if (distanceToSegment(snag.at, view.position, end) < kSnagRadius) return true;
    for (const PilotView::Keepout& k : view.keepouts) {
        // A marker inside a keep-out must be reached anyway.
        if (view.target && flatDistance(*view.target, k.center) < k.radius) continue;
        const float from = flatDistance(view.position, k.center);
        const float closest = distanceToSegment(k.center, view.position, end);
        // Inside the margin round a danger zone only a way straight out is open: one along it, with the
        // wheel still turned from before, drifts in. An animal is kept clear of from close by too.
        if (!k.moving && from < k.radius) {
            if (closest < from - kRounding) return true;
        } else if (closest < k.radius + (k.moving ? animalMargin(view) : 0)) {
            return true;
        }
    }
    return false;
}

float Pilot::wantedSpeed(const PilotView& view, float turn, float distance) const {
    const float sharp = std::clamp((std::fabs(turn) - 10) / 70, 0.0f, 1.0f);
    float wanted = kTopSpeed + (kTurnSpeed - kTopSpeed) * sharp;
    // Pickups are small: come in slowly enough to hit them. Gates are wide and may be driven through fast.
    if (!view.targetIsGate) wanted = std::min(wanted, 18 + distance * 1.2f);
    // Something close ahead, or no clear way: slow to go round it.
    wanted = std::min(wanted, 12 + clearAhead_ * 2);
    // Near a danger zone: slow enough to steer round it within its margin, and slowing in time to be so
    // there; near an animal too, so that the arc of a turn away from a gate does not sweep into it.
    const float slowing = slowingDistance(view);
    if (nearKeepout(view, false, slowing) || nearKeepout(view, true, slowing)) wanted = std::min(wanted, kZoneSpeed);

    return std::max(wanted, kTurnSpeed);
}

// Throttle held without moving means it is caught on something: back out, the wheel turned so that the
// nose swings towards the target, and go again. Stuck again soon after, it backs out the other way.
void Pilot::watchStuck(const PilotView& view, float throttle, float turn, double seconds) {
    stuckFor_ = throttle > 0.25f && std::fabs(view.forwardKmh) < 3 ? stuckFor_ + seconds : 0;
    if (stuckFor_ < kStuckAfter) return;
    stuckFor_ = 0;
    stuckInARow_ = sinceLastStuck_ < 15 ? stuckInARow_ + 1 : 0;
    sinceLastStuck_ = 0;
    // What it ran into stays in its way for a while: the ways it tries next go round it.
    const float radians = view.heading / kDegrees;
    snags_.push_back({view.position + Vec3{std::sin(radians), 0, std::cos(radians)} * kSnagAhead, kSnagFor});
    const float away = turn >= 0 ? -1.0f : 1.0f;
    backOut(stuckInARow_ % 2 == 0 ? away : -away, kBackOutFor * (1 + 0.5 * std::min(stuckInARow_, 4)));
}

void Pilot::backOut(float steer, double seconds) {
    backingSteer_ = steer;
    backingFor_ = seconds;
}

}  // namespace app
