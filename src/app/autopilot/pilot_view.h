#pragma once
// What the autopilot sees of a level in one frame: what a player sees on the screen and the map (where it
// is, how fast it goes, the markers it heads for, the hazards and animals in the way) and nothing of the
// level's inner state.
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/vec3.h"

namespace app {

struct PilotView {
    enum class Phase { Dialog, Tour, Objective, OnFoot, Driving, Over };  // Dialog: one asks over the game

    // A round thing to keep clear of, on the ground plane.
    struct Keepout {
        engine::Vec3 center;
        float radius = 0;
        bool moving = false;  // an animal: kept clear of even from close by
    };

    Phase phase = Phase::Over;
    engine::Vec3 position;   // the vehicle's, or the character's on foot
    float heading = 0;       // degrees about the up axis, 0 facing +z and 90 facing +x
    float forwardKmh = 0;    // the speedometer, negative in reverse
    float uprightness = 1;   // 1 on its wheels, 0 on its side, -1 on its roof
    std::optional<engine::Vec3> target;  // where to go next: a gate, a pickup, the goal, the vehicle
    bool targetIsGate = false;
    engine::Vec3 gateFacing;              // the way through the gate, on the ground plane
    bool getInShown = false;             // the get-in button is on screen
    std::vector<Keepout> keepouts;       // danger zones and animals' walks
    // How far the way is clear along a heading (degrees) from where it stands, up to `reach` metres.
    std::function<float(float heading, float reach)> clearance;
};

}  // namespace app
