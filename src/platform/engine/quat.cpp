/*
 * Builds, combines and applies rotations held as x, y, z, w. Angles come in and go out as degrees,
 * while the trigonometry runs in radians. The vector product and the conversion to Euler angles
 * assume unit length, which is why lookRotation and slerp normalize their results.
 */
#include "platform/engine/quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign of its input, so negatives need one more turn: -450 becomes -90, then 270.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Keep values a hair under 360 from printing as 360.
    return d >= 359.9999f ? 0.0f : d;
}
}  // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    // The vector product applies the quaternion twice in effect, so it stores half the angle: 90
    // degrees about +y gives about (0, 0.707, 0, 0.707).
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::fromEuler(Vec3 d) {
    // Yaw about y, then pitch about x, then roll about z, as seen from the parent.
    return angleAxis(d.y, Vec3::up()) * angleAxis(d.x, Vec3::right()) * angleAxis(d.z, Vec3::forward());
}

Vec3 Quat::euler() const {
    // Inverse of fromEuler: R = Ry * Rx * Rz.
    float sinPitch = 2.0f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin returns NaN.
    sinPitch = std::clamp(sinPitch, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Beyond about 89.2 degrees of pitch, yaw and roll turn about nearly the same axis and only
    // their combination is known. Pitch 90, yaw 50, roll 20 comes back as yaw 30, roll 0.
    if (std::fabs(sinPitch) < 0.9999f) {
        yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Gimbal lock: fold the roll into the yaw.
        yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        roll = 0.0f;
    }
    return {wrapDegrees(pitch * kRadToDeg), wrapDegrees(yaw * kRadToDeg), wrapDegrees(roll * kRadToDeg)};
}

Quat Quat::normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-9f) return identity();
    return {x / len, y / len, z / len, w / len};
}

// The right operand is applied first, so the order of factors matters.
Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products, which holds for unit quaternions only.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 q{x, y, z};
    Vec3 t = Vec3::cross(q, v) * 2.0f;
    return v + t * w + Vec3::cross(q, t);
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.length() < 0.5f) return identity();
    Vec3 r = Vec3::cross(up, f).normalized();
    // When f is parallel to up their cross product vanishes, so the forward axis takes the place
    // of up.
    if (r.length() < 0.5f) r = Vec3::cross(Vec3::forward(), f).normalized();
    Vec3 u = Vec3::cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float trace = r.x + u.y + f.z;
    Quat q;
    // The branch picks a component of at least one half, so s, four times that component, is never
    // near zero. Looking along -z gives r = (-1, 0, 0), u = (0, 1, 0) and trace -1; the third
    // branch then has s = 4 and yields (0, 1, 0, 0), a half turn about y.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
    if (cosom < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosom = -cosom;
    }
    float k0, k1;
    // For nearly equal rotations sinom approaches zero, so the weights become linear instead of
    // dividing by it.
    if (cosom > 0.9995f) {
        k0 = 1 - t;
        k1 = t;
    } else {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        k0 = std::sin((1 - t) * omega) / sinom;
        k1 = std::sin(t * omega) / sinom;
    }
    return Quat{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1}.normalized();
}

}  // namespace engine
