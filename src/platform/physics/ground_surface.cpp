/*
 * Maps each ground surface to its display name through a small table searched in order. The views
 * returned point at string literals, so they stay valid for the whole run.
 */
#include "platform/physics/ground_surface.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// A new surface needs a row here and a larger count, or its name comes out as "unknown".
constexpr std::array<std::pair<GroundSurface, std::string_view>, 7> kNames{{
    {GroundSurface::Asphalt, "asphalt"},
    {GroundSurface::Dirt, "dirt"},
    {GroundSurface::Grass, "grass"},
    {GroundSurface::Mud, "mud"},
    {GroundSurface::Sand, "sand"},
    {GroundSurface::Snow, "snow"},
    {GroundSurface::Rock, "rock"},
}};
}  // namespace

std::string_view groundSurfaceName(GroundSurface surface) {
    for (auto [value, name] : kNames)
        if (value == surface) return name;
    return "unknown";
}

}  // namespace engine
