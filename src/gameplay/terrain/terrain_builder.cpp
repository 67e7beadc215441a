/*
 * Builds a world's terrain by sampling its shape at evenly spaced points into a height grid, then
 * having a painter derive surfaces, shades and mixes from that grid, which therefore has to be
 * made first.
 */
#include "gameplay/terrain/terrain_builder.h"

#include <cmath>

#include "gameplay/terrain/terrain_painter.h"

namespace game {

float TerrainBuilder::cellSizeFor(float size) { return size <= 350 ? 1.25f : 2.0f; }

std::shared_ptr<const WorldTerrain> TerrainBuilder::build(const WorldRecipe& recipe) {
    auto terrain = std::make_shared<WorldTerrain>();
    auto shape = std::make_shared<const TerrainShape>(recipe);
    const int points = static_cast<int>(std::lround(recipe.size / cellSizeFor(recipe.size))) + 1;
    // The cell is worked out again from the rounded count so that the points end on the map's
    // edges: a size of 401 gives 202 points and cells of about 1.995.
    const float cell = recipe.size / static_cast<float>(points - 1), left = -recipe.size / 2;
    std::vector<float> heights;
    heights.reserve(static_cast<std::size_t>(points * points));
    for (int r = 0; r < points; ++r)
        for (int c = 0; c < points; ++c)
            heights.push_back(
                shape->heightAt(left + static_cast<float>(c) * cell, left + static_cast<float>(r) * cell));
    terrain->grid = engine::HeightGrid::make(recipe.size, recipe.size, points, points, std::move(heights));
    const TerrainPainter painter(*shape);
    terrain->surfaces = engine::SurfaceMap::make(points - 1, points - 1, painter.cells(*terrain->grid));
    terrain->shades = painter.shades(*terrain->grid);
    terrain->mixes = painter.mixes(*terrain->grid);
    terrain->baseSurface = TerrainPainter::surfaceNamed(recipe.baseSurface);
    terrain->shape = std::move(shape);
    return terrain;
}

}  // namespace game
