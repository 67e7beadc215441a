/*
 * Gives the terrain its surfaces and its finished point colours. surfaceAt decides what lies at a
 * point from slope, track, patches and height; cells asks it at the middles of the grid squares
 * and pointSurfaces at the grid points. colors blends the base colours of neighbouring points and
 * hands each blend to shade, which adds noise tints and slope darkening. cells and pointSurfaces
 * fill their lists row by row, and the indexing in colors depends on that order.
 */
#include "gameplay/terrain_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace game {

namespace {

using engine::Color;
using engine::GroundSurface;

constexpr std::array kSurfaces{GroundSurface::Asphalt, GroundSurface::Dirt, GroundSurface::Grass, GroundSurface::Mud,
                               GroundSurface::Sand,    GroundSurface::Snow, GroundSurface::Rock};

Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Blends by t without clamping it, so callers keep t between 0 and 1; the result is opaque.
Color mixed(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

using GridPoint = TerrainPainter::GridPoint;

// Slope and height at a grid point, from its neighbours.
GridPoint gridPoint(const engine::HeightGrid& grid, int c, int r) {
    const int last = grid.columns() - 1, lastRow = grid.rows() - 1;
    auto h = [&](int cc, int rr) { return grid.heightAt(std::clamp(cc, 0, last), std::clamp(rr, 0, lastRow)); };
    // Rise over run across two cells: 3 m one way and 4 m the other, each over 10 m, give 0.3 and
    // 0.4, and a slope of 0.5.
    const float dx = (h(c + 1, r) - h(c - 1, r)) / (2 * grid.cellWidth());
    const float dz = (h(c, r + 1) - h(c, r - 1)) / (2 * grid.cellDepth());
    return {-grid.width() / 2 + static_cast<float>(c) * grid.cellWidth(),
            -grid.depth() / 2 + static_cast<float>(r) * grid.cellDepth(), h(c, r), std::hypot(dx, dz)};
}

}  // namespace

// track_ reads base_ when the recipe has no track, so base_ must be declared ahead of it in the
// class. patches_ keeps the recipe's order, since surfaceAt pairs the two by index.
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

Color TerrainPainter::colorOf(GroundSurface surface) {
    switch (surface) {
        case GroundSurface::Asphalt:
            return {0.22f, 0.22f, 0.24f};
        case GroundSurface::Dirt:
            return {0.54f, 0.41f, 0.27f};
        case GroundSurface::Grass:
            return {0.33f, 0.50f, 0.19f};
        case GroundSurface::Mud:
            return {0.29f, 0.21f, 0.13f};
        case GroundSurface::Sand:
            return {0.80f, 0.71f, 0.50f};
        case GroundSurface::Snow:
            return {0.92f, 0.94f, 0.98f};
        case GroundSurface::Rock:
            return {0.47f, 0.46f, 0.44f};
    }
    return Color::white();
}

// The last test that holds wins, so the order must stay: rock over the base, track over rock,
// patches over the track and over one another in recipe order, then snow over all but the track. A
// patch that crosses the track stays free of snow there, because onTrack is judged by place and
// not by surface.
GroundSurface TerrainPainter::surfaceAt(float x, float z, float height, float slope) const {
    const TerrainNoise& noise = shape_.noise();
    GroundSurface s = base_;
    if (slope > kRockSlope) s = GroundSurface::Rock;
    const TrackLine::Nearest near = shape_.trackAt(x, z);
    const bool onTrack =
        near.piece >= 0 && near.distance < shape_.trackHalfWidth() + 0.6f * noise.gradient(x / 4.7f, z / 4.7f);
    if (onTrack) s = track_;
    const auto& patches = shape_.recipe().patches;
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const WorldRecipe::Patch& p = patches[i];
        // Noise moves the rim by about 14 percent at most: a radius of 20 with noise of -0.5 ends
        // at 18.6 m.
        const float edge = p.radius * (1 + 0.14f * noise.gradient(x / 9 + static_cast<float>(i), z / 9));
        if (std::hypot(x - p.center.x, z - p.center.z) < edge) s = patches_[i];
    }
    // Snow lies on everything high up but the road and the sheerest faces.
    if (!onTrack && height > kSnowLine + 6 * noise.gradient(x / 31, z / 31) && slope < kSnowSlope)
        s = GroundSurface::Snow;
    return s;
}

std::vector<GroundSurface> TerrainPainter::cells(const engine::HeightGrid& grid) const {
    std::vector<GroundSurface> out;
    out.reserve(static_cast<std::size_t>((grid.columns() - 1) * (grid.rows() - 1)));
    for (int r = 0; r + 1 < grid.rows(); ++r)
        for (int c = 0; c + 1 < grid.columns(); ++c) {
            // The slope is the mean of two opposite corners, while the height is read from the
            // grid at the cell's middle.
            const GridPoint a = gridPoint(grid, c, r), b = gridPoint(grid, c + 1, r + 1);
            const float x = (a.x + b.x) / 2, z = (a.z + b.z) / 2;
            out.push_back(surfaceAt(x, z, grid.surfaceHeight(x, z), (a.slope + b.slope) / 2));
        }
    return out;
}

std::vector<GroundSurface> TerrainPainter::pointSurfaces(const engine::HeightGrid& grid) const {
    std::vector<GroundSurface> out;
    out.reserve(static_cast<std::size_t>(grid.columns() * grid.rows()));
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.columns(); ++c) {
            const GridPoint p = gridPoint(grid, c, r);
            out.push_back(surfaceAt(p.x, p.z, p.height, p.slope));
        }
    return out;
}

std::vector<Color> TerrainPainter::colors(const engine::HeightGrid& grid) const {
    const std::vector<GroundSurface> surfaces = pointSurfaces(grid);
    const int columns = grid.columns(), rows = grid.rows();
    auto surface = [&](int c, int r) {
        return surfaces[static_cast<std::size_t>(std::clamp(r, 0, rows - 1) * columns + std::clamp(c, 0, columns - 1))];
    };
    std::vector<Color> out;
    out.reserve(surfaces.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // The point's own surface counts most; its neighbours soften the borders a little.
            Color sum{0, 0, 0, 0};
            // The weights come to 4 + 4 * 1 = 8 at borders too, where clamping counts the point
            // itself again. Grass with one dirt neighbour gets red (7 * 0.33 + 0.54) / 8, about
            // 0.36.
            float weights = 0;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    if (dr != 0 && dc != 0) continue;
                    const float w = dr == 0 && dc == 0 ? 4.0f : 1.0f;
                    const Color k = colorOf(surface(c + dc, r + dr));
                    sum = {sum.r + k.r * w, sum.g + k.g * w, sum.b + k.b * w, 0};
                    weights += w;
                }
            // The tint follows the point's own surface, even where its neighbours have changed the
            // blended colour.
            const GridPoint p = gridPoint(grid, c, r);
            out.push_back(shade({sum.r / weights, sum.g / weights, sum.b / weights, 1}, surface(c, r), p));
        }
    return out;
}

Color TerrainPainter::shade(Color color, GroundSurface surface, const GridPoint& point) const {
    const TerrainNoise& noise = shape_.noise();
    const float x = point.x, z = point.z, height = point.height, slope = point.slope;
    Color c = color;
    switch (surface) {
        case GroundSurface::Grass:
            // Dry, yellowed stretches and lusher hollows.
            c = mixed(c, {0.56f, 0.55f, 0.27f}, std::max(0.0f, noise.gradient(x / 41 + 3, z / 41)) * 0.8f);
            // Each mix works on the result of the one before, so the order shows. The offsets and
            // scales keep the three noise patterns from lining up.
            c = mixed(c, {0.20f, 0.38f, 0.14f}, std::max(0.0f, noise.gradient(x / 17 - 5, z / 17 + 2)) * 0.6f);
            c = mixed(c, {0.42f, 0.52f, 0.22f}, std::max(0.0f, noise.gradient(x / 6.1f + 9, z / 6.1f)) * 0.5f);
            break;
        case GroundSurface::Rock:
            // Strata across the face, and a little lichen.
            c = scaled(c, 1 + 0.13f * std::sin(height * 0.8f + 3 * noise.gradient(x / 19, z / 19)));
            c = mixed(c, {0.42f, 0.45f, 0.36f}, std::max(0.0f, noise.gradient(x / 9 + 7, z / 9)) * 0.5f);
            break;
        case GroundSurface::Snow:
            c = mixed(c, {0.78f, 0.84f, 0.95f}, std::max(0.0f, noise.gradient(x / 13, z / 13)) * 0.5f);
            break;
        case GroundSurface::Mud:
            c = mixed(c, {0.20f, 0.15f, 0.10f}, std::max(0.0f, noise.gradient(x / 3.1f, z / 3.1f)) * 0.7f);
            break;
        default:
            break;
    }
    // Broad and fine noise together vary brightness by up to about 16 percent, whatever the
    // surface.
    const float tone = 1 + 0.09f * noise.gradient(x / 23, z / 23) + 0.07f * noise.gradient(x / 5.3f, z / 5.3f);
    // Slopes beyond 1.5 darken no further: the factor stops at 0.8.
    const float steep = 1 - 0.2f * std::min(slope, 1.5f) / 1.5f;
    return scaled(c, tone * steep);
}

}  // namespace game
