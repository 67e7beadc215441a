// The CPU side of the renderer's shapes: procedural meshes and the terrain's chunks and levels.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/render/mesh.h"
#include "platform/render/mesh_geometry.h"
#include "platform/render/terrain_chunks.h"

namespace {

// Lifts the vertex's float array into a Vec3, so that the tests can use the vector operators,
// cross and dot on it.
engine::Vec3 positionOf(const engine::MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }

// The order of a triangle's corners decides which way cross(b - a, c - a) points; the test wants
// that to be away from the mesh's centre. The rule holds just for convex solids. A flat sheet
// can't be in the list: the way from its centre to a triangle lies in the sheet, at right angles
// to the cross product, so the dot would be 0.
TEST(MeshGeometry, EveryTriangleOfAClosedShapeFacesOutwards) {
    for (auto mesh : {engine::Mesh::box({1, 2, 3}), engine::Mesh::sphere(0.7f), engine::Mesh::cylinder(0.5f, 2),
                      engine::Mesh::prism({{1, 0}, {3, 0}, {3.5f, 1}, {2, 2}, {0.5f, 1}}, 0.8f),
                      engine::Mesh::cone(1, 0, 3, 5), engine::Mesh::cone(0.6f, 1.2f, 0.8f, 3),
                      engine::Mesh::compound({{engine::Mesh::box(), {0, 1, 0}, engine::Quat::fromEuler({0, 30, 0}), {2, 1, 3}, {}}})}) {
        engine::MeshGeometry g = engine::MeshGeometry::build(*mesh);
        // The loop reads i + 1 and i + 2 without checking them, so the indices must come in whole
        // triangles.
        ASSERT_EQ(g.indices.size() % 3, 0u);
        for (std::size_t i = 0; i < g.indices.size(); i += 3) {
            engine::Vec3 a = positionOf(g.vertices[g.indices[i]]), b = positionOf(g.vertices[g.indices[i + 1]]),
                         c = positionOf(g.vertices[g.indices[i + 2]]);
            engine::Vec3 face = engine::Vec3::cross(b - a, c - a);
            engine::Vec3 middle = (a + b + c) / 3 - mesh->center();  // every shape is convex around its middle
            // The length of the cross product is twice the triangle's area, so the strict
            // comparison also rejects a triangle squeezed to a line or a point.
            ASSERT_GT(engine::Vec3::dot(face, middle), 0) << mesh->kindName() << " triangle " << i / 3;
        }
    }
}

// Measures the box around the built vertices and compares it with what the mesh itself reports.
// For the last compound, the unit boxes reach from -1 to 1 in x and from -0.5 to 2.5 in both y and
// z, which makes the size (2, 3, 3) with a middle of 1 in y and z.
TEST(MeshGeometry, ShapesSpanTheirMeshSize) {
    for (auto mesh : {engine::Mesh::box({1, 2, 3}), engine::Mesh::sphere(0.7f), engine::Mesh::cylinder(0.5f, 2),
                      engine::Mesh::plane(4, 6), engine::Mesh::prism({{-1, 2}, {3, 2}, {1, 5}}, 0.5f),
                      engine::Mesh::cone(1, 0.5f, 2, 4),
                      engine::Mesh::compound({{engine::Mesh::box(), {0, 2, 1}, {}, {2, 1, 3}, {}},
                                              {engine::Mesh::box(), {0, 0, 0}, {}, {1, 1, 1}, {}}})}) {
        engine::MeshGeometry g = engine::MeshGeometry::build(*mesh);
        // The first vertex replaces both extremes. A mesh without vertices would leave them
        // crossed, and its size of -2e9 would fail the checks below.
        engine::Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
        for (const auto& v : g.vertices) {
            low = {std::min(low.x, v.position[0]), std::min(low.y, v.position[1]), std::min(low.z, v.position[2])};
            high = {std::max(high.x, v.position[0]), std::max(high.y, v.position[1]), std::max(high.z, v.position[2])};
        }
        engine::Vec3 size = high - low;
        engine::Vec3 middle = (high + low) / 2;
        EXPECT_NEAR(middle.y, mesh->center().y, 1e-4) << mesh->kindName();
        EXPECT_NEAR(middle.z, mesh->center().z, 1e-4) << mesh->kindName();
        EXPECT_NEAR(size.x, mesh->size().x, 1e-4) << mesh->kindName();
        EXPECT_NEAR(size.y, mesh->size().y, 1e-4) << mesh->kindName();
        EXPECT_NEAR(size.z, mesh->size().z, 1e-4) << mesh->kindName();
    }
}

TEST(MeshGeometry, AConeHasFlatFacetsAndCapsOnlyWhereItIsCut) {
    // Five sides of one quad each and two caps of five triangles; a pointed cone keeps one triangle a side.
    EXPECT_EQ(engine::MeshGeometry::build(*engine::Mesh::cone(1, 0.4f, 2, 5)).indices.size(), 3u * (5 * 2 + 5 + 5));
    // A second radius of 0 leaves no cap at that end and one triangle a side: 5 + 5 triangles, 30
    // indices, against 60 for the cut cone above.
    engine::MeshGeometry pointed = engine::MeshGeometry::build(*engine::Mesh::cone(1, 0, 2, 5));
    EXPECT_EQ(pointed.indices.size(), 3u * (5 + 5));
    // Each facet's corners share its normal, so the facet is lit as one flat face.
    for (std::size_t i = 0; i < 5 * 3; i += 3) {
        // The loop stops after 15 indices, so it covers the five sides as long as build() writes
        // them ahead of the cap.
        const auto& a = pointed.vertices[pointed.indices[i]];
        for (std::size_t k = 1; k < 3; ++k)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_FLOAT_EQ(pointed.vertices[pointed.indices[i + k]].normal[axis], a.normal[axis]);
    }
    EXPECT_EQ(pointed.vertices.front().color[0], 255) << "plain shapes are not tinted";
}

// The parts lie on either side of x = 0, so the sign of a vertex's x tells which part it came from
// and which colour it must have.
TEST(MeshGeometry, ACompoundPlacesEachPartAndPaintsItsVerticesWithThePartsColour) {
    const engine::Color red{1, 0, 0}, blue{0, 0, 1};
    auto wedge = engine::Mesh::prism({{0, 0}, {1, 0}, {0, 1}}, 1);
    // Scale acts before rotation: the box's 4 along z becomes its width along x, from 3 to 7. The
    // wedge's scale of -1 in x is a mirror, which reverses the corner order of its triangles
    // unless the builder turns it back.
    auto model = engine::Mesh::compound({{engine::Mesh::box(), {5, 0, 0}, engine::Quat::fromEuler({0, 90, 0}), {1, 2, 4}, red},
                                         {wedge, {-5, 0, 0}, {}, {-1, 1, 1}, blue}});
    engine::MeshGeometry g = engine::MeshGeometry::build(*model);
    // The parts' vertices are joined without merging or dropping any.
    ASSERT_EQ(g.vertices.size(), engine::MeshGeometry::build(*engine::Mesh::box()).vertices.size() +
                                     engine::MeshGeometry::build(*wedge).vertices.size());
    for (const engine::MeshVertex& v : g.vertices) {
        const bool box = v.position[0] > 0;
        EXPECT_EQ(v.color[0], box ? 255 : 0);
        EXPECT_EQ(v.color[2], box ? 0 : 255);
        // Turned a quarter about y, the box is 4 m across x and 1 m deep.
        if (box) {
            EXPECT_NEAR(std::fabs(v.position[0] - 5), 2, 1e-4f);
            EXPECT_NEAR(std::fabs(v.position[2]), 0.5f, 1e-4f);
        }
    }
    // The box ends at x = 5 + 2 = 7 and the wedge, 1 deep along x around -5, at -5.5, which gives
    // 12.5.
    EXPECT_NEAR(model->size().x, 10 + 2 + 0.5f, 1e-4f) << "from the wedge's far side to the box's";
    // The mirrored wedge still faces outwards: see the closed-shape test's rule on its own triangles.
    for (std::size_t i = 0; i < g.indices.size(); i += 3) {
        const engine::Vec3 a = positionOf(g.vertices[g.indices[i]]), b = positionOf(g.vertices[g.indices[i + 1]]),
                           c = positionOf(g.vertices[g.indices[i + 2]]);
        // The mesh's centre lies between the two parts, not inside each, so it can't tell outwards
        // here; the first corner's stored normal takes its place.
        const engine::Vec3 normal = {g.vertices[g.indices[i]].normal[0], g.vertices[g.indices[i]].normal[1], g.vertices[g.indices[i]].normal[2]};
        ASSERT_GT(engine::Vec3::dot(engine::Vec3::cross(b - a, c - a), normal), 0) << "triangle " << i / 3;
    }
}

// Heights go row by row, the order in which the grid is read. They climb 0.5 a column and repeat
// 0, 1, 2 over the rows, so the ground is uneven but has no vertical faces. The counts are grid
// points: there is one cell fewer each way.
std::shared_ptr<const engine::Mesh> slope(int columns, int rows) {
    std::vector<float> heights;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) heights.push_back(static_cast<float>(c) * 0.5f + static_cast<float>(r % 3));
    return engine::Mesh::terrain(100, 80, columns, rows, heights);
}

// Upward triangles of one level, which excludes the skirts hanging below the edges.
int upwardTriangles(const engine::TerrainChunks& chunks, const engine::TerrainChunks::IndexRange& range) {
    // The y of the cross product is positive for ground and about 0 for a vertical skirt; the
    // small threshold absorbs rounding.
    int up = 0;
    for (std::uint32_t i = range.first; i < range.first + range.count; i += 3) {
        // The index values count from the chunk's own first vertex, so baseVertex has to be added,
        // while range.first is already a place in the shared index array.
        auto at = [&](std::uint32_t k) { return positionOf(chunks.vertices()[range.baseVertex + chunks.indices()[k]]); };
        engine::Vec3 a = at(i), b = at(i + 1), c = at(i + 2);
        if (engine::Vec3::cross(b - a, c - a).y > 1e-6f) ++up;
    }
    return up;
}

// A cell left out or built twice at a seam between chunks would change the sum, which must be two
// triangles a cell: 2 * 69 * 39 = 5382.
TEST(TerrainChunks, ChunksCoverEveryCellOfAGridThatDoesNotDivideEvenly) {
    engine::TerrainChunks chunks(*slope(70, 40));  // 69 x 39 cells: 3 x 2 chunks, the last ones narrower
    ASSERT_EQ(chunks.chunks().size(), 6u);
    int cells = 0;
    for (const auto& chunk : chunks.chunks()) cells += upwardTriangles(chunks, chunk.levels[0]);
    EXPECT_EQ(cells, 2 * 69 * 39);
}

TEST(TerrainChunks, EachLevelKeepsAQuarterOfTheTrianglesAndTheWholeArea) {
    // 65 points give 64 cells a side, enough for the first chunk to be a full one, not cut short
    // by the grid's edge.
    engine::TerrainChunks chunks(*slope(65, 65));
    const auto& chunk = chunks.chunks().front();
    for (int level = 0; level < engine::TerrainChunks::kLevels; ++level) {
        // Each level halves the quads along a side. A side of 32, for example, would need 2048
        // triangles, then 512, then 128.
        int side = engine::TerrainChunks::kChunkQuads >> level;
        EXPECT_EQ(upwardTriangles(chunks, chunk.levels[static_cast<std::size_t>(level)]), 2 * side * side) << "level " << level;
    }
}

// Index by index, this reaches the skirt's vertices too, so boundsMin.y has to lie below the
// ground by the skirt's depth.
TEST(TerrainChunks, BoundsHoldTheChunkAndItsSkirt) {
    auto mesh = slope(70, 40);
    engine::TerrainChunks chunks(*mesh);
    for (const auto& chunk : chunks.chunks())
        for (std::uint32_t i = chunk.levels[0].first; i < chunk.levels[0].first + chunk.levels[0].count; ++i) {
            engine::Vec3 p = positionOf(chunks.vertices()[chunk.levels[0].baseVertex + chunks.indices()[i]]);
            ASSERT_TRUE(p.x >= chunk.boundsMin.x && p.x <= chunk.boundsMax.x && p.y >= chunk.boundsMin.y &&
                        p.y <= chunk.boundsMax.y && p.z >= chunk.boundsMin.z && p.z <= chunk.boundsMax.z);
        }
    // The 100 x 80 terrain is centred on the origin, so the first chunk starts at x = -50 and the
    // last ends at z = 40.
    EXPECT_FLOAT_EQ(chunks.chunks().front().boundsMin.x, -50);
    EXPECT_FLOAT_EQ(chunks.chunks().back().boundsMax.z, 40);
}

// Red encodes the column and green the row, so a vertex's position alone tells its colour. A skirt
// vertex hangs straight below its edge point and must pass the same check.
TEST(TerrainChunks, VerticesAndTheirSkirtsCarryTheColourOfTheirGridPoint) {
    auto plain = slope(40, 40);
    std::vector<engine::Color> colors;
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 40; ++c) colors.push_back({static_cast<float>(c) / 39, static_cast<float>(r) / 39, 0.5f});
    engine::TerrainChunks chunks(*engine::Mesh::terrain(plain->heightGrid(), colors));
    const float cell = 100.0f / 39, row = 80.0f / 39;
    for (const engine::MeshVertex& v : chunks.vertices()) {
        // Column 13 lies at x = -50 + 13 * 100 / 39 = -16.67, which leads back to 13 and a red of
        // 85. Rounding matters: cutting off the fraction could land one column short.
        int c = static_cast<int>(std::lround((v.position[0] + 50) / cell)), r = static_cast<int>(std::lround((v.position[2] + 40) / row));
        ASSERT_EQ(v.color[0], std::lround(static_cast<float>(c) / 39 * 255)) << c << ", " << r;
        ASSERT_EQ(v.color[1], std::lround(static_cast<float>(r) / 39 * 255)) << c << ", " << r;
        // 0.5 * 255 is 127.5, which rounds up; cutting it off would give 127.
        ASSERT_EQ(v.color[2], 128);
    }
    engine::TerrainChunks unpainted(*plain);
    for (const engine::MeshVertex& v : unpainted.vertices()) ASSERT_EQ(v.color[1], 255);
}

// The steps lie at 64, 128 and 256, each distance belonging to the coarser side, and beyond the
// last one the level stays at 3.
TEST(TerrainChunks, LevelCoarsensEachTimeTheDistanceDoubles) {
    const std::map<float, int> levels = {{0, 0}, {63, 0}, {64, 1}, {127, 1}, {128, 2}, {256, 3}, {5000, 3}};
    for (auto [distance, level] : levels) EXPECT_EQ(engine::TerrainChunks::levelFor(distance, 64, 1), level) << distance;
    EXPECT_EQ(engine::TerrainChunks::levelFor(40, 64, 0.5f), 1) << "less detail reaches the first step sooner";
    // No detail at all still needs an answer, the coarsest level, even at distance 0.
    EXPECT_EQ(engine::TerrainChunks::levelFor(0, 64, 0), engine::TerrainChunks::kLevels - 1);
}

}  // namespace
