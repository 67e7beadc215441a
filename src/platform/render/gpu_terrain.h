#pragma once
// A chunked terrain on the GPU: one set of buffers for every chunk at every level of detail, and the
// chunks' bounds and index ranges for picking what to draw.
#include <vector>

#include "platform/render/gpu_mesh.h"
#include "platform/render/terrain_chunks.h"

namespace engine {

class GpuTerrain {
public:
    explicit GpuTerrain(const TerrainChunks& chunks);

    const GpuMesh& buffers() const { return buffers_; }
    const std::vector<TerrainChunks::Chunk>& chunks() const { return chunks_; }
    float chunkSize() const { return chunkSize_; }

private:
    GpuMesh buffers_;
    std::vector<TerrainChunks::Chunk> chunks_;
    float chunkSize_;
};

}  // namespace engine
