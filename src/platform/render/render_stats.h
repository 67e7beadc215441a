#pragma once
// What the last frame cost the GPU, for benchmarks and for checking that culling does its work.
namespace engine {

struct RenderStats {
    // Cameras that drew the world; none in a frame that shows the standing world's kept picture again.
    int camerasDrawn = 0;
    int drawCalls = 0;
    long long triangles = 0;
    int terrainChunksDrawn = 0;
    int terrainChunksCulled = 0;
    int meshesCulled = 0;
    int particles = 0;
    // Drawing the sun's shadow map, apart from the draws above.
    int shadowDrawCalls = 0;
    long long shadowTriangles = 0;
};

}  // namespace engine
