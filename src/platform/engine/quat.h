#pragma once
// A rotation as a unit quaternion; Euler angles are degrees applied in the order z, x, y (roll, pitch, yaw).
#include "platform/engine/vec3.h"

namespace engine {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat identity() { return {}; }
    static Quat fromEuler(Vec3 degrees);
    static Quat angleAxis(float degrees, Vec3 axis);
    // The rotation that turns +z towards `forward` with +y as close to `up` as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat slerp(Quat a, Quat b, float t);

    Vec3 euler() const;  // degrees, each in [0, 360)
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;

    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;  // rotates v
};

}  // namespace engine
