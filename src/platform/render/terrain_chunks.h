#pragma once
// A heightmap terrain cut into square chunks, each with its triangles at several levels of detail, so the
// renderer draws only the chunks in view and coarsens the far ones. Every level keeps every vertex of the
// chunk's edges it uses, and each chunk hangs a skirt below its edges, so neighbours at different levels
// show no cracks between them.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/vec3.h"
#include "platform/render/mesh_geometry.h"

namespace engine {

class Mesh;

class TerrainChunks {
public:
    static constexpr int kChunkQuads = 32;  // grid cells along each side of a whole chunk
    static constexpr int kLevels = 4;       // level n keeps every 2^n-th vertex

    // Indices count from the chunk's first vertex: a chunk has so few that two bytes hold them, half the
    // memory of indices into the whole terrain.
    struct IndexRange {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        std::uint32_t baseVertex = 0;  // what each index counts from
    };

    struct Chunk {
        Vec3 boundsMin, boundsMax;  // in the terrain's own space, skirt included
        std::array<IndexRange, kLevels> levels;
    };

    // Throws std::invalid_argument for a mesh that is not a terrain.
    explicit TerrainChunks(const Mesh& terrain);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint16_t>& indices() const { return indices_; }
    const std::vector<Chunk>& chunks() const { return chunks_; }
    // The longer side of a whole chunk, in the terrain's own units.
    float chunkSize() const { return chunkSize_; }

    // The level for a chunk `distance` away: full detail nearer than chunkSize * detail, then one level
    // coarser each time the distance doubles.
    static int levelFor(float distance, float chunkSize, float detail);

private:
    struct Span {
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    // Where one chunk's vertices sit in the shared vertex list; at() and below() count from `base`.
    struct ChunkGrid {
        std::uint32_t base;
        int width, height;                    // vertices along each side
        std::vector<std::uint16_t> skirtOf;   // the skirt vertex under each border vertex
        std::uint16_t at(int column, int row) const { return static_cast<std::uint16_t>(row * width + column); }
        std::uint16_t below(int column, int row) const { return skirtOf[static_cast<std::size_t>(row * width + column)]; }
    };

    // Where one chunk's part of the vertex and index arrays starts.
    struct Place {
        std::uint32_t vertex, index;
    };

    // Sizes the arrays for every chunk at once; returns each chunk's part.
    std::vector<Place> allot(const std::vector<Span>& spans);
    // Fills the chunk's part of the arrays, which no other chunk touches.
    Chunk makeChunk(const Mesh& terrain, const Span& span, Place place);
    // Writes the chunk's grid vertices from `first` on; returns its lowest and highest heights.
    std::pair<float, float> addGridVertices(const Mesh& terrain, const Span& span, std::uint32_t first);
    // Writes the skirt vertices from `next` on, moving it past them; likewise one level's indices.
    void addSkirtVertices(ChunkGrid& grid, float depth, std::uint32_t& next);
    IndexRange addLevel(const ChunkGrid& grid, int step, std::uint32_t& next);

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<Chunk> chunks_;
    float chunkSize_ = 0;
    float cellX_ = 0, cellZ_ = 0;
};

}  // namespace engine
