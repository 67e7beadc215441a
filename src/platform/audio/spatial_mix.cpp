/*
 * Works out how loud and how far to one side a source is heard, from its offset to the listener
 * and the listener's rotation.
 */
#include "platform/audio/spatial_mix.h"

#include <algorithm>

namespace engine {

float SpatialMix::falloff(float distance) {
    if (distance <= kFullWithin) return 1;
    if (distance >= kSilentBeyond) return 0;
    // Inverse distance, as sound spreads, bent down to reach silence at the far edge.
    const float near = 1 / kFullWithin, far = 1 / kSilentBeyond;
    return std::clamp((1 / distance - far) / (near - far), 0.0f, 1.0f);
}

SpatialMix SpatialMix::heard(Vec3 position, Quat rotation, Vec3 source) {
    const Vec3 offset = source - position;
    const float distance = offset.length();
    // A source at the listener's own place has no direction, and dividing by the distance would
    // fail.
    if (distance < 1e-4f) return {};
    const float side = Vec3::dot(offset, rotation * Vec3::right());
    const float ahead = Vec3::dot(offset, rotation * Vec3::forward()) / distance;
    SpatialMix mix;
    // Closer than kPanGrowth the divisor stops shrinking, so pan passes smoothly through the
    // middle.
    mix.pan = std::clamp(side / std::max(distance, kPanGrowth), -1.0f, 1.0f) * kWidestPan;
    mix.gain = falloff(distance) * (1 - kBehindDamping * std::max(0.0f, -ahead));
    return mix;
}

}  // namespace engine
