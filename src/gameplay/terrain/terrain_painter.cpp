/*
 * Decides what the ground is made of at a point and how the terrain mesh is tinted there. One
 * rule, spotAt, picks the surface; cells runs it at the middle of each grid square, and
 * pointLayers at each grid point. mixes and shades both start from pointLayers and walk the grid
 * in the same row by row order, so their entries match index for index. Nothing is kept between
 * calls: results depend on the shape and on the grid passed in.
 */
#include "gameplay/terrain/terrain_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace game {

namespace {

using engine::Color;
using engine::GroundLayer;
using engine::GroundSurface;

constexpr std::array kSurfaces{GroundSurface::Asphalt, GroundSurface::Dirt, GroundSurface::Grass, GroundSurface::Mud,
                               GroundSurface::Sand,    GroundSurface::Snow, GroundSurface::Rock};

Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color mixed(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

using GridPoint = TerrainPainter::GridPoint;

// Slope and height at a grid point, from its neighbours.
GridPoint gridPoint(const engine::HeightGrid& grid, int c, int r) {
    const int last = grid.columns() - 1, lastRow = grid.rows() - 1;
    // Neighbours past the border are clamped back onto the grid, so edge and corner points read no
    // height outside it.
    auto h = [&](int cc, int rr) { return grid.heightAt(std::clamp(cc, 0, last), std::clamp(rr, 0, lastRow)); };
    // Central difference: neighbours at 10 and 14 m with cells 2 m wide give 4 / 4 = 1, which is
    // already steeper than kRockSlope.
    const float dx = (h(c + 1, r) - h(c - 1, r)) / (2 * grid.cellWidth());
    const float dz = (h(c, r + 1) - h(c, r - 1)) / (2 * grid.cellDepth());
    return {-grid.width() / 2 + static_cast<float>(c) * grid.cellWidth(),
            -grid.depth() / 2 + static_cast<float>(r) * grid.cellDepth(), h(c, r), std::hypot(dx, dz)};
}

}  // namespace

// Keeps a reference to the shape, which must outlive the painter. base_ has to be initialised
// before track_, which falls back to it when the recipe has no track.
TerrainPainter::TerrainPainter(const TerrainShape& shape)
    : shape_(shape),
      base_(surfaceNamed(shape.recipe().baseSurface)),
      track_(shape.recipe().track ? surfaceNamed(shape.recipe().track->surface) : base_) {
    for (const WorldRecipe::Patch& patch : shape.recipe().patches) patches_.push_back(surfaceNamed(patch.surface));
}

GroundSurface TerrainPainter::surfaceNamed(const std::string& name) {
    for (GroundSurface s : kSurfaces)
        if (engine::groundSurfaceName(s) == name) return s;
    return GroundSurface::Grass;  // the content loader lets no other name through
}

engine::GroundLayer TerrainPainter::layerOf(GroundSurface surface) {
    switch (surface) {
        case GroundSurface::Asphalt: return GroundLayer::Road;
        case GroundSurface::Dirt: return GroundLayer::Dirt;
        case GroundSurface::Grass: return GroundLayer::Grass;
        case GroundSurface::Mud: return GroundLayer::Mud;
        case GroundSurface::Sand: return GroundLayer::Sand;
        case GroundSurface::Snow: return GroundLayer::Snow;
        case GroundSurface::Rock: return GroundLayer::Rock;
    }
    return GroundLayer::Grass;
}

// Order is the rule here: rock replaces the base, the track replaces rock, each later patch
// replaces what came before, and snow comes last, covering patches too. onTrack records where the
// point lies and not what it is made of, so it stays true when a patch lies across the track.
TerrainPainter::Spot TerrainPainter::spotAt(float x, float z, float height, float slope) const {
    const TerrainNoise& noise = shape_.noise();
    GroundSurface s = base_;
    if (slope > kRockSlope) s = GroundSurface::Rock;
    const TrackLine::Nearest near = shape_.trackAt(x, z);
    // The noise shifts the track's edge by up to about 0.6 m: with a half width of 4 and noise of
    // 0.5 the edge lies at 4.3 m.
    const bool onTrack =
        near.piece >= 0 && near.distance < shape_.trackHalfWidth() + 0.6f * noise.gradient(x / 4.7f, z / 4.7f);
    if (onTrack) s = track_;
    const auto& patches = shape_.recipe().patches;
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const WorldRecipe::Patch& p = patches[i];
        const float edge = p.radius * (1 + 0.14f * noise.gradient(x / 9 + static_cast<float>(i), z / 9));
        if (std::hypot(x - p.center.x, z - p.center.z) < edge) s = patches_[i];
    }
    // Snow lies on everything high up but the road and the sheerest faces.
    if (!onTrack && height > kSnowLine + 6 * noise.gradient(x / 31, z / 31) && slope < kSnowSlope)
        s = GroundSurface::Snow;
    return {s, onTrack};
}

GroundSurface TerrainPainter::surfaceAt(float x, float z, float height, float slope) const {
    return spotAt(x, z, height, slope).surface;
}

std::vector<GroundSurface> TerrainPainter::cells(const engine::HeightGrid& grid) const {
    std::vector<GroundSurface> out;
    out.reserve(static_cast<std::size_t>((grid.columns() - 1) * (grid.rows() - 1)));
    for (int r = 0; r + 1 < grid.rows(); ++r)
        for (int c = 0; c + 1 < grid.columns(); ++c) {
            // Two opposite corners are enough: their midpoint is the cell's middle, and their
            // slopes are averaged. A grid of 5 by 4 points gives 4 * 3 = 12 cells.
            const GridPoint a = gridPoint(grid, c, r), b = gridPoint(grid, c + 1, r + 1);
            const float x = (a.x + b.x) / 2, z = (a.z + b.z) / 2;
            out.push_back(surfaceAt(x, z, grid.surfaceHeight(x, z), (a.slope + b.slope) / 2));
        }
    return out;
}

std::vector<GroundLayer> TerrainPainter::pointLayers(const engine::HeightGrid& grid) const {
    std::vector<GroundLayer> out;
    out.reserve(static_cast<std::size_t>(grid.columns() * grid.rows()));
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.columns(); ++c) {
            const GridPoint p = gridPoint(grid, c, r);
            const Spot spot = spotAt(p.x, p.z, p.height, p.slope);
            // A dirt track is packed and strewn with gravel, unlike the loose dirt beside it.
            out.push_back(spot.onTrack && spot.surface == GroundSurface::Dirt ? GroundLayer::Track : layerOf(spot.surface));
        }
    return out;
}

std::vector<engine::GroundMix> TerrainPainter::mixes(const engine::HeightGrid& grid) const {
    const std::vector<GroundLayer> layers = pointLayers(grid);
    const int columns = grid.columns(), rows = grid.rows();
    // A neighbour past the border becomes the border point itself, so the weights handed out still
    // come to 255 there.
    auto layer = [&](int c, int r) {
        return static_cast<std::size_t>(layers[static_cast<std::size_t>(std::clamp(r, 0, rows - 1) * columns + std::clamp(c, 0, columns - 1))]);
    };
    std::vector<engine::GroundMix> out;
    out.reserve(layers.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // The point's own layer counts most (155 of 255); each neighbour's softens the border a little.
            engine::GroundMix mix;
            // Assigned before the neighbours are added, so that a neighbour of the same layer
            // raises this share: three alike and one different give 230 and 25.
            mix.shares[layer(c, r)] = 155;
            for (auto [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) mix.shares[layer(c + dc, r + dr)] += 25;
            out.push_back(mix);
        }
    return out;
}

std::vector<engine::VertexColor> TerrainPainter::shades(const engine::HeightGrid& grid) const {
    const std::vector<GroundLayer> layers = pointLayers(grid);
    std::vector<engine::VertexColor> out;
    out.reserve(layers.size());
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.columns(); ++c)
            out.push_back(engine::VertexColor::of(shade(layers[static_cast<std::size_t>(r * grid.columns() + c)], gridPoint(grid, c, r))));
    return out;
}

Color TerrainPainter::shade(GroundLayer layer, const GridPoint& point) const {
    const TerrainNoise& noise = shape_.noise();
    const float x = point.x, z = point.z, height = point.height, slope = point.slope;
    Color c{1, 1, 1, 1};
    switch (layer) {
        case GroundLayer::Grass:
            // Dry, yellowed stretches and lusher hollows, mild enough to read as drifts under snow.
            c = mixed(c, {1.12f, 1.06f, 0.86f}, std::max(0.0f, noise.gradient(x / 41 + 3, z / 41)) * 0.9f);
            c = mixed(c, {0.82f, 0.9f, 0.84f}, std::max(0.0f, noise.gradient(x / 17 - 5, z / 17 + 2)) * 0.7f);
            break;
        // The sine repeats every 2 pi / 0.8, about 7.9 m of height; the noise bends the bands so
        // that they do not run level.
        case GroundLayer::Rock:
            // Strata across the face.
            c = scaled(c, 1 + 0.13f * std::sin(height * 0.8f + 3 * noise.gradient(x / 19, z / 19)));
            break;
        case GroundLayer::Mud:
            c = scaled(c, 1 - 0.2f * std::max(0.0f, noise.gradient(x / 3.1f, z / 3.1f)));
            break;
        default:
            break;
    }
    const float tone = 1 + 0.09f * noise.gradient(x / 23, z / 23) + 0.07f * noise.gradient(x / 5.3f, z / 5.3f);
    // Darkens with slope up to a limit: 0.75 gives 0.9, and 1.5 or more gives 0.8.
    const float steep = 1 - 0.2f * std::min(slope, 1.5f) / 1.5f;
    // The factor 0.8 leaves headroom for brightening: a white tint at the highest tone, about
    // 1.16, comes out near 0.93.
    return scaled(c, 0.8f * tone * steep);
}

}  // namespace game
