/*
 * Checks and builds height grids, then answers height queries at grid points or between them. A
 * grid is created only after every check has passed, so it has at least 2 x 2 finite heights. The
 * lookups lean on that: cell sizes divide by one less than the column and row counts, and
 * interpolation needs a whole cell.
 */
#include "platform/engine/height_grid.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/engine/engine_error.h"

namespace engine {

namespace {
void require(bool ok, std::string_view rule, float value) {
    if (ok) return;
    std::ostringstream message;
    message << rule << ", got " << value;
    throw EngineError(message.str());
}

bool positive(float value) { return std::isfinite(value) && value > 0; }
}  // namespace

std::shared_ptr<const HeightGrid> HeightGrid::make(float width, float depth, int columns, int rows, std::vector<float> heights) {
    require(positive(width), "the width must be above 0", width);
    require(positive(depth), "the depth must be above 0", depth);
    require(columns >= 2, "the grid needs at least 2 columns", static_cast<float>(columns));
    require(rows >= 2, "the grid needs at least 2 rows", static_cast<float>(rows));
    // Widened before multiplying, so the product is not computed in int.
    auto expected = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    if (heights.size() != expected)
        throw EngineError("a " + std::to_string(columns) + " x " + std::to_string(rows) + " grid needs " +
                          std::to_string(expected) + " heights, got " + std::to_string(heights.size()));
    for (std::size_t i = 0; i < heights.size(); ++i)
        if (!std::isfinite(heights[i])) throw EngineError("height " + std::to_string(i) + " is not a finite number");
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<HeightGrid> grid(new HeightGrid);
    // These iterators point into `heights`, so they are read before the vector is moved away.
    auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    grid->minHeight_ = *low;
    grid->maxHeight_ = *high;
    grid->width_ = width;
    grid->depth_ = depth;
    grid->columns_ = columns;
    grid->rows_ = rows;
    grid->heights_ = std::move(heights);
    return grid;
}

float HeightGrid::heightAt(int column, int row) const {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_)
        throw EngineError("a height grid has no height at column " + std::to_string(column) + ", row " +
                          std::to_string(row) + " (the grid is " + std::to_string(columns_) + " x " +
                          std::to_string(rows_) + ")");
    return heights_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
}

float HeightGrid::surfaceHeight(float x, float z) const {
    // Shifts x from centred to edge-based and counts in cells: with width 10 and 6 columns, cells
    // are 2 wide and x = 1 gives (1 + 5) / 2 = 3.
    float gx = std::clamp((x + width_ / 2) / cellWidth(), 0.0f, static_cast<float>(columns_ - 1));
    float gz = std::clamp((z + depth_ / 2) / cellDepth(), 0.0f, static_cast<float>(rows_ - 1));
    // On the far edge gx equals columns - 1. Capping the cell at columns - 2 keeps c + 1 inside
    // the grid, and u becomes 1.
    int c = std::min(static_cast<int>(gx), columns_ - 2);
    int r = std::min(static_cast<int>(gz), rows_ - 2);
    float u = gx - static_cast<float>(c), v = gz - static_cast<float>(r);
    float a = heightAt(c, r), b = heightAt(c + 1, r), d = heightAt(c, r + 1), e = heightAt(c + 1, r + 1);
    // Each triangle is a plane measured from its own corner, a or e. With a = 0, b = 2, d = 4, e =
    // 10 and u = v = 0.75, the second applies: 10 - 1.5 - 2 = 6.5.
    if (u + v <= 1) return a + u * (b - a) + v * (d - a);
    return e + (1 - u) * (d - e) + (1 - v) * (b - e);
}

}  // namespace engine
