#pragma once
// What a graphics quality level costs and shows: the share of the window's resolution the world is drawn
// at, the share of particles kept, how far the world is drawn, and how soon the terrain coarsens with
// distance. Triangles dominate on the software renderer, so the terrain detail matters most.
namespace engine {

struct RenderQuality {
    float resolutionScale = 1;  // 0..1 of the window's pixels, for the 3D world only; the UI stays sharp
    float particleShare = 1;    // 0..1 of each emitter's rate
    float drawDistance = 400;   // world units; the cameras' far planes cut nearer
    float terrainDetail = 1;    // terrain chunks coarsen at this multiple of their size in distance
    float shadowRange = 24;     // world units around the camera's ground the sun casts shadows over; 0 for
                                // blob shadows under the vehicles instead
    int shadowMapSize = 1024;   // texels along each side of the sun's shadow map

    static RenderQuality low() { return {0.5f, 0.25f, 150, 0.5f, 0, 0}; }
    static RenderQuality high() { return {}; }
    // `level` of `levelCount` levels (as QualityLevels numbers them, lowest first), spread evenly from low()
    // to high(); a level outside the list is taken as the nearest one. Only the lowest level draws at a
    // lower resolution: on the software renderer, copying the world up to the window costs about as much
    // as drawing it, which pays off at half the size but not at three quarters.
    static RenderQuality forLevel(int level, int levelCount);

    bool operator==(const RenderQuality&) const = default;
};

}  // namespace engine
