#pragma once
// How a tyre holds on each ground: the share of its asphalt grip it keeps at the peak, the share of that
// peak it keeps once sliding (loose ground gives way less suddenly than asphalt), and the rolling
// resistance (the share of the wheel's load that the ground takes as the tyre ploughs or flexes through it).
#include "platform/physics/ground_surface.h"

namespace engine {

struct SurfaceGrip {
    float grip = 1;
    float sliding = 0.8f;
    float rolling = 0.015f;

    static SurfaceGrip of(GroundSurface surface);
};

}  // namespace engine
