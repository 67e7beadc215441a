/*
 * Looks up a ground's tyre figures in a fixed table, listed as grip, sliding and rolling; a value
 * outside the cases gets the struct's defaults.
 */
#include "platform/vehicle/surface_grip.h"

namespace engine {

SurfaceGrip SurfaceGrip::of(GroundSurface surface) {
    switch (surface) {
        case GroundSurface::Asphalt: return {1.1f, 0.78f, 0.015f};
        case GroundSurface::Dirt: return {0.92f, 0.9f, 0.03f};
        case GroundSurface::Grass: return {0.6f, 0.85f, 0.05f};
        case GroundSurface::Mud: return {0.42f, 0.85f, 0.06f};
        case GroundSurface::Sand: return {0.55f, 0.9f, 0.14f};
        case GroundSurface::Snow: return {0.3f, 0.85f, 0.05f};
        case GroundSurface::Rock: return {0.95f, 0.8f, 0.025f};
    }
    return {};
}

}  // namespace engine
