#pragma once
// How a sound of the world is heard from where the listener stands: its loudness falls off with distance
// (full near by, silent far off) and it pans to the side it is on, a little quieter from behind. Heard
// right beside the listener a sound is not thrown to one ear: panning grows over the first few metres.
#include "platform/engine/quat.h"
#include "platform/engine/vec3.h"

namespace engine {

struct SpatialMix {
    static constexpr float kFullWithin = 10;  // m: as loud as at the source (a chase camera to its car)
    static constexpr float kSilentBeyond = 80;  // m
    static constexpr float kPanGrowth = 3;      // m to the side over which the pan reaches its full width
    static constexpr float kWidestPan = 0.8f;   // the far ear still hears a little of a sound at the side
    static constexpr float kBehindDamping = 0.25f;  // the share lost by a sound straight behind

    float gain = 1;  // 0..1
    float pan = 0;   // -1 left .. 1 right

    // The listener stands at `position` facing `rotation`'s forward, its right hand along its right.
    static SpatialMix heard(Vec3 position, Quat rotation, Vec3 source);
    // The loudness left at `distance` metres, by the falloff alone.
    static float falloff(float distance);
};

}  // namespace engine
