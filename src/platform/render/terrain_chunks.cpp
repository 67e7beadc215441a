/*
 * Cuts a heightmap into chunks that can be drawn on their own at several levels of detail. The
 * constructor lists the spans of cells, allot() fixes where each chunk's vertices and indices go,
 * and makeChunk() then fills those parts on several threads. Within a chunk the grid vertices come
 * first, the skirt vertices next and the indices of each level last, as each step reads what the
 * one before wrote. The sizes counted in allot() must match exactly what the later steps write.
 */
#include "platform/render/terrain_chunks.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <thread>

#include "platform/render/mesh.h"

namespace engine {

namespace {

// The most threads a terrain is cut on.
constexpr std::size_t kMostThreads = 8;

// The grid positions one level keeps along a side of `quads` cells: every step-th, and the last one, so
// that the chunk's edge meets its neighbour's.
std::vector<int> samples(int quads, int step) {
    // With 10 quads and a step of 4 this gives 0, 4, 8, 10: the last piece may be shorter. A step
    // longer than the side leaves just the two ends.
    std::vector<int> out;
    for (int i = 0; i < quads; i += step) out.push_back(i);
    out.push_back(quads);
    return out;
}

// A whole chunk's grid and skirt, numbered from its first vertex.
static_assert((TerrainChunks::kChunkQuads + 1) * (TerrainChunks::kChunkQuads + 5) <= 65536, "chunk indices must fit in 16 bits");

// Writes the corners from `next` on, moving it past them.
void put(std::vector<std::uint16_t>& indices, std::uint32_t& next, std::initializer_list<std::uint16_t> corners) {
    for (std::uint16_t corner : corners) indices[next++] = corner;
}

void addBothSides(std::vector<std::uint16_t>& indices, std::uint32_t& next, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    // A skirt is seen from whichever side the crack happens to open.
    put(indices, next, {a, b, c, a, c, b});
}

}  // namespace

TerrainChunks::TerrainChunks(const Mesh& terrain) {
    if (terrain.kind() != Mesh::Kind::Terrain)
        throw std::invalid_argument("TerrainChunks needs a terrain mesh, got a " + std::string(terrain.kindName()));
    // A grid has one cell fewer than it has vertices along a side.
    int columnQuads = terrain.columns() - 1, rowQuads = terrain.rows() - 1;
    cellX_ = terrain.size().x / static_cast<float>(columnQuads);
    cellZ_ = terrain.size().z / static_cast<float>(rowQuads);
    // A terrain smaller than a whole chunk has smaller chunks, hence the min. With 20 columns of
    // cells 2 wide and 100 rows of cells 1 deep, this is max(40, 32) = 40.
    chunkSize_ = std::max(static_cast<float>(std::min(kChunkQuads, columnQuads)) * cellX_,
                          static_cast<float>(std::min(kChunkQuads, rowQuads)) * cellZ_);
    // Spans name vertices with both ends included, so neighbours share a border line: 64 quads
    // give 0 to 32 and 32 to 64. Each chunk stores its own copy of that line, which lets its
    // indices stay relative to its own base.
    std::vector<Span> spans;
    for (int row = 0; row < rowQuads; row += kChunkQuads)
        for (int column = 0; column < columnQuads; column += kChunkQuads)
            spans.push_back({column, std::min(column + kChunkQuads, columnQuads), row, std::min(row + kChunkQuads, rowQuads)});
    const std::vector<Place> places = allot(spans);
    // A large map takes longer than a frame on one thread. Each chunk has its own part of the arrays, so
    // runs of them are made side by side, with the same arrays as one after another.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
    // Rounded up so that no chunk is left over: 100 chunks on 8 threads make runs of 13, the last
    // one holding 9.
    const std::size_t perThread = (spans.size() + threads - 1) / threads;
    std::vector<std::future<void>> runs;
    for (std::size_t first = 0; first < spans.size(); first += perThread)
        runs.push_back(std::async(std::launch::async, [&, first] {
            for (std::size_t i = first; i < std::min(first + perThread, spans.size()); ++i) chunks_[i] = makeChunk(terrain, spans[i], places[i]);
        }));
    // get() waits for the run and rethrows here whatever it threw.
    for (auto& run : runs) run.get();
}

// Grown by doubling, a big terrain's arrays took up to three times their size while being built, at the
// moment the renderer holds its other copy as well: they are made at their size, each chunk told its part.
std::vector<TerrainChunks::Place> TerrainChunks::allot(const std::vector<Span>& spans) {
    std::vector<Place> places;
    std::size_t vertices = 0, indices = 0;
    for (const Span& span : spans) {
        places.push_back({static_cast<std::uint32_t>(vertices), static_cast<std::uint32_t>(indices)});
        const auto width = static_cast<std::size_t>(span.lastColumn - span.firstColumn + 1);
        const auto height = static_cast<std::size_t>(span.lastRow - span.firstRow + 1);
        // The four corners are counted twice in 2 * (width + height), hence the 4 taken off. A
        // whole chunk has 33 * 33 + 128 = 1217 vertices.
        vertices += width * height + 2 * (width + height) - 4;  // the grid and a skirt under its border
        for (int level = 0; level < kLevels; ++level) {
            const std::size_t across = samples(static_cast<int>(width) - 1, 1 << level).size() - 1;
            const std::size_t down = samples(static_cast<int>(height) - 1, 1 << level).size() - 1;
            // Each cell takes two triangles, and each edge piece on the four sides takes a skirt
            // quad drawn from both sides, 12 indices. A whole chunk needs 6 * 1024 + 24 * 64 =
            // 7680 at level 0 and 96 + 192 = 288 at level 3. Any change to addLevel() must be made
            // here too, or chunks would overwrite each other's indices.
            indices += 6 * across * down + 12 * 2 * (across + down);
        }
    }
    vertices_.resize(vertices);
    indices_.resize(indices);
    chunks_.resize(spans.size());
    return places;
}

int TerrainChunks::levelFor(float distance, float chunkSize, float detail) {
    float fullDetail = chunkSize * detail;
    // Written as a negation so that NaN is caught along with zero and negative values; all of them
    // get the coarsest level.
    if (!(fullDetail > 0)) return kLevels - 1;
    if (distance < fullDetail) return 0;
    // With full detail up to 64, a distance of 64 gives level 1, 128 level 2 and 256 level 3,
    // where the cap holds.
    int level = 1 + static_cast<int>(std::floor(std::log2(distance / fullDetail)));
    return std::min(level, kLevels - 1);
}

TerrainChunks::Chunk TerrainChunks::makeChunk(const Mesh& terrain, const Span& span, Place place) {
    ChunkGrid grid{place.vertex, span.lastColumn - span.firstColumn + 1, span.lastRow - span.firstRow + 1, {}};
    auto [low, high] = addGridVertices(terrain, span, place.vertex);
    // Deep enough to cover the largest step a coarser neighbour can leave.
    float skirtDepth = 2 * std::max(cellX_, cellZ_) + (high - low) / 2;
    std::uint32_t nextVertex = place.vertex + static_cast<std::uint32_t>(grid.width * grid.height);
    addSkirtVertices(grid, skirtDepth, nextVertex);

    Chunk chunk;
    const MeshVertex& first = vertices_[grid.base + grid.at(0, 0)];
    const MeshVertex& last = vertices_[grid.base + grid.at(grid.width - 1, grid.height - 1)];
    // The grid's first and last vertices are its opposite corners, which gives the extent in x and
    // z. For cells of 1 by 2 and heights from 3 to 7, the skirt is 4 + 2 = 6 deep, so the box
    // spans -3 to 7 in y.
    chunk.boundsMin = {first.position[0], low - skirtDepth, first.position[2]};
    chunk.boundsMax = {last.position[0], high, last.position[2]};
    std::uint32_t nextIndex = place.index;
    for (int level = 0; level < kLevels; ++level) chunk.levels[static_cast<std::size_t>(level)] = addLevel(grid, 1 << level, nextIndex);
    return chunk;
}

std::pair<float, float> TerrainChunks::addGridVertices(const Mesh& terrain, const Span& span, std::uint32_t first) {
    const int columns = terrain.columns(), rows = terrain.rows();
    const float left = -terrain.size().x / 2, back = -terrain.size().z / 2;
    // Clamping lets the normals ask for neighbours beyond the terrain's edge, which then repeat
    // the edge height.
    auto h = [&](int c, int r) { return terrain.heightAt(std::clamp(c, 0, columns - 1), std::clamp(r, 0, rows - 1)); };
    const std::vector<VertexColor>& colors = terrain.vertexColors();
    const std::vector<GroundMix>& mixes = terrain.groundMixes();
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    std::uint32_t next = first;
    for (int r = span.firstRow; r <= span.lastRow; ++r)
        for (int c = span.firstColumn; c <= span.lastColumn; ++c) {
            float y = h(c, r);
            // The slope is measured across both neighbours in the whole terrain, not just this
            // chunk, so the two copies of a shared border vertex get the same normal and the light
            // shows no seam.
            Vec3 n = Vec3{(h(c - 1, r) - h(c + 1, r)) / (2 * cellX_), 1, (h(c, r - 1) - h(c, r + 1)) / (2 * cellZ_)}.normalized();
            float u = static_cast<float>(c) / static_cast<float>(columns - 1);
            float v = static_cast<float>(r) / static_cast<float>(rows - 1);
            MeshVertex& vertex = vertices_[next++] =
                MeshVertex{{left + static_cast<float>(c) * cellX_, y, back + static_cast<float>(r) * cellZ_}, {n.x, n.y, n.z}, {u, v}};
            if (!colors.empty()) {
                // Colours and ground mixes are stored row by row for the whole terrain, so the
                // index uses its column count rather than the chunk's width.
                const VertexColor& color = colors[static_cast<std::size_t>(r * columns + c)];
                std::copy(color.rgba.begin(), color.rgba.end(), vertex.color);
            }
            if (!mixes.empty()) {
                const GroundMix& mix = mixes[static_cast<std::size_t>(r * columns + c)];
                std::copy(mix.shares.begin(), mix.shares.end(), vertex.ground);
            }
            low = std::min(low, y);
            high = std::max(high, y);
        }
    return {low, high};
}

void TerrainChunks::addSkirtVertices(ChunkGrid& grid, float depth, std::uint32_t& next) {
    // Inner vertices keep 0, which is no skirt vertex; below() may only be asked about the border.
    grid.skirtOf.assign(static_cast<std::size_t>(grid.width * grid.height), 0);
    for (int r = 0; r < grid.height; ++r)
        for (int c = 0; c < grid.width; ++c) {
            if (r != 0 && r != grid.height - 1 && c != 0 && c != grid.width - 1) continue;
            // A copy of the whole vertex, so the skirt has the normal and colours of the edge
            // above it and blends in where it shows.
            MeshVertex below = vertices_[grid.base + grid.at(c, r)];
            below.position[1] -= depth;
            grid.skirtOf[static_cast<std::size_t>(r * grid.width + c)] = static_cast<std::uint16_t>(next - grid.base);
            vertices_[next++] = below;
        }
}

TerrainChunks::IndexRange TerrainChunks::addLevel(const ChunkGrid& grid, int step, std::uint32_t& next) {
    const std::uint32_t first = next;
    std::vector<int> cs = samples(grid.width - 1, step), rs = samples(grid.height - 1, step);
    for (std::size_t j = 0; j + 1 < rs.size(); ++j)
        for (std::size_t i = 0; i + 1 < cs.size(); ++i) {
            std::uint16_t a = grid.at(cs[i], rs[j]), b = grid.at(cs[i + 1], rs[j]);
            std::uint16_t c = grid.at(cs[i + 1], rs[j + 1]), d = grid.at(cs[i], rs[j + 1]);
            // Both triangles wind counterclockwise seen from above, so their front faces up.
            put(indices_, next, {a, d, b, b, d, c});
        }
    // Hangs one quad under an edge piece, as two triangles. It joins the samples of this level, so
    // its top follows the coarsened edge and not the full one.
    auto skirt = [&](int c0, int r0, int c1, int r1) {
        addBothSides(indices_, next, grid.at(c0, r0), grid.at(c1, r1), grid.below(c1, r1));
        addBothSides(indices_, next, grid.at(c0, r0), grid.below(c1, r1), grid.below(c0, r0));
    };
    const int top = grid.height - 1, right = grid.width - 1;
    for (std::size_t i = 0; i + 1 < cs.size(); ++i) {
        skirt(cs[i], 0, cs[i + 1], 0);
        skirt(cs[i], top, cs[i + 1], top);
    }
    for (std::size_t j = 0; j + 1 < rs.size(); ++j) {
        skirt(0, rs[j], 0, rs[j + 1]);
        skirt(right, rs[j], right, rs[j + 1]);
    }
    // The count is how far `next` moved, so the levels of a chunk lie one after another in the
    // index array.
    return {first, next - first, grid.base};
}

}  // namespace engine
