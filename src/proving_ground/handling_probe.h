#pragma once
// Measures how the proving ground's car handles, driving it by moves as a script would, one fixed physics
// step per frame: pulling away, top speed, braking, the steady circle at full lock at a set speed (its
// radius, yaw rate, sideways pull and body roll), how soon the car answers the wheel and how it
// straightens when the wheel is let go, and how often the gearbox shifts at a steady throttle. Each
// measurement starts on the skid pad, the open dirt beside the field, facing +z; lay() covers the whole
// field with another ground first.
#include "platform/physics/ground_surface.h"

namespace engine {
class CarController;
class Engine;
class Entity;
}  // namespace engine

namespace game {

class HandlingProbe {
public:
    static constexpr double kStep = 0.02;
    static constexpr float kGravity = 9.81f;

    struct Circle {
        float kmh = 0;       // the speed held round it
        float radius = 0;    // m: the speed over the yaw rate
        float yawRate = 0;   // degrees per second
        float lateralG = 0;  // the sideways pull, in g
        float rollDegrees = 0;
    };
    struct Response {
        float answerSeconds = -1;    // from the wheel turned to the yaw rate at half its steady value
        float straightSeconds = -1;  // from the wheel let go to the yaw rate under a tenth of it, for good
        float overshoot = 0;         // the widest yaw the other way after letting go, as a share of the steady
    };
    struct Shifts {
        int count = 0;
        float closestGap = 1e9f;  // s between the two shifts closest together
        // s from an upshift to a shift back down while the engine turns above idle (1e9 when none)
        float quickestReturn = 1e9f;
    };

    explicit HandlingProbe(engine::Engine& engine);

    // The field, slopes and patches aside, becomes this ground.
    void lay(engine::GroundSurface surface);
    // Seconds from rest to `kmh` at full throttle, or -1 if it is not reached in `most` seconds.
    double zeroTo(float kmh, double most = 30);
    // km/h after a long run at full throttle (the car is carried back along the field as it nears the end).
    float topSpeed();
    // m from `kmh` to rest under full brakes.
    float brakingFrom(float kmh);
    // The steady circle at full lock to the left, the speed capped at `kmh`.
    Circle circle(float kmh);
    // Full lock at `kmh` after a straight run, held until steady, then let go.
    Response response(float kmh);
    // `seconds` from rest at a steady pedal `throttle`, the speed capped at `capKmh` (0: the car's own cap).
    Shifts shifts(float throttle, double seconds, float capKmh = 0);

    engine::CarController& car() const;
    engine::Entity& carEntity() const;
    // Back on the skid pad's start, at rest, the cap the design's.
    void toStart();

private:
    struct Sample {
        float kmh, yawRate, roll;
    };

    void drive(float accel, float brake, float steer);
    Sample sample() const;
    bool reach(float kmh, double most);

    engine::Engine& engine_;
};

}  // namespace game
