#pragma once
// What a car drives by for one physics step: the one record that every hand on the car fills, the
// player's (keys, pad, on-screen controls, and the autopilot and a replay played back, which drive
// through the same axes and keys), a script's move or a test's. The car takes it once per step (see
// CarController::drive) and applies its own rules to it: an empty car takes none, nor a held one.
#include <string_view>

namespace engine {

class Input;

struct CarInput {
    // The input actions the player's hands bind (unbound, each is the key of its own name).
    static constexpr std::string_view kHandbrakeAction = "Handbrake", kRightAction = "RightTheCar";

    float steer = 0;       // -1 (left) to 1 (right)
    float throttle = 0;    // 0..1: the accelerator
    float brake = 0;       // 0..1: the brake pedal, and reverse once the car stands and it is held
    float handbrake = 0;   // 0..1
    bool rightUp = false;  // put a car that lies over and barely moves back on its wheels

    // The player's hands as they stand: the "Horizontal" axis steers, the "Vertical" one is both pedals
    // (its forward part the accelerator, its backward part the brake), the handbrake and the right-the-car
    // actions (the latter as it goes down).
    static CarInput fromPlayer(const Input& input);
    // A move as scripts hand it: the positive part of `accel` is the throttle, the negative part of
    // `footbrake` the brake (the car cuts each amount to its range as it takes it).
    static CarInput ofMove(float accel, float footbrake, float handbrake, float steering);

    // The same with every amount cut to its range.
    CarInput clamped() const;

    bool operator==(const CarInput&) const = default;
};

}  // namespace engine
