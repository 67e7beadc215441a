#pragma once
// What the ground is made of where a wheel or a foot touches it; tyre grip and the sound of driving
// depend on it. Every collider has one, and a terrain may carry a map of them (see SurfaceMap).
#include <string_view>

namespace engine {

enum class GroundSurface { Asphalt, Dirt, Grass, Mud, Sand, Snow, Rock };

// "asphalt", "dirt", ..., as the driver and the logs show it.
std::string_view groundSurfaceName(GroundSurface surface);

}  // namespace engine
