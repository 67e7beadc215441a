/*
 * Uploads the terrain's geometry once and keeps its own chunk list.
 */
#include "platform/render/gpu_terrain.h"

namespace engine {

GpuTerrain::GpuTerrain(const TerrainChunks& chunks)
    : buffers_(chunks.vertices(), chunks.indices()), chunks_(chunks.chunks()), chunkSize_(chunks.chunkSize()) {}

}  // namespace engine
