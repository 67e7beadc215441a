#pragma once
// The autopilot's hands: from what it sees each frame (PilotView), the virtual axes and the keys a player
// would use. It gets through the tour and the objective, walks to the vehicle or the flag, drives to each
// marker in turn along the clearest way, keeps out of danger zones and away from animals (slowing in time
// for them), backs out when it is stuck and goes round what it stuck on, runs up to a gate afresh when it
// circles it, and puts the vehicle back on its wheels when it turns over.
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/pilot_view.h"

namespace app {

struct PilotControls {
    float horizontal = 0;
    float vertical = 0;
    std::vector<std::string> taps;  // keys to tap this frame
};

class Pilot {
public:
    PilotControls steer(const PilotView& view, double seconds);

private:
    PilotControls walk(const PilotView& view, double seconds);
    PilotControls drive(const PilotView& view, double seconds);
    engine::Vec3 throughGate(const PilotView& view) const;
    engine::Vec3 watchProgress(const PilotView& view, engine::Vec3 aim, double seconds);
    float chooseHeading(const PilotView& view, float bearing, float distance);
    std::optional<float> wayRound(const PilotView& view, float bearing, float firstSide);
    std::optional<float> awayFromZone(const PilotView& view) const;
    // Within kZoneNear and `further` metres of a danger zone's margin (an animal's berth, if `animal`).
    static bool nearKeepout(const PilotView& view, bool animal, float further = 0);
    static float slowingDistance(const PilotView& view);
    static float animalMargin(const PilotView& view);
    bool blockedByKeepout(const PilotView& view, float heading, float reach) const;
    float wantedSpeed(const PilotView& view, float turn, float distance) const;
    bool tapNow(double seconds, double every);
    void backOut(float steer, double seconds);
    void watchStuck(const PilotView& view, float throttle, float turn, double seconds);

    double sinceTap_ = 1e9;
    double sinceChoice_ = 1e9;
    float chosenHeading_ = 0;
    float clearAhead_ = 1e9;
    double stuckFor_ = 0;
    double backingFor_ = 0;  // seconds left of backing out
    float backingSteer_ = 0;
    double sinceLastStuck_ = 1e9;
    int stuckInARow_ = 0;
    std::optional<engine::Vec3> progressTarget_;  // the target whose approach is being watched
    float closest_ = 0;                           // metres: the nearest it came to it
    double sinceCloser_ = 0;
    struct Snag {
        engine::Vec3 at;  // what it ran into and stuck on
        double left;      // seconds it is still remembered
    };
    std::vector<Snag> snags_;
    std::optional<engine::Vec3> runUp_;           // where it runs up to a gate from, after circling it
    double runUpFor_ = 0;
};

}  // namespace app
