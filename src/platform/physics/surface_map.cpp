/*
 * Builds an immutable grid of ground surfaces and looks up the cell under a point.
 */
#include "platform/physics/surface_map.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine_error.h"

namespace engine {

std::shared_ptr<const SurfaceMap> SurfaceMap::make(int columns, int rows, std::vector<GroundSurface> cells) {
    if (columns < 1 || rows < 1)
        throw EngineError("a surface map needs at least 1 column and 1 row, got " + std::to_string(columns) + " x " +
                          std::to_string(rows));
    // Widened before multiplying: 50000 x 50000 cells would overflow an int.
    auto expected = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    if (cells.size() != expected)
        throw EngineError("a " + std::to_string(columns) + " x " + std::to_string(rows) + " surface map needs " +
                          std::to_string(expected) + " cells, got " + std::to_string(cells.size()));
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<SurfaceMap> map(new SurfaceMap);
    map->columns_ = columns;
    map->rows_ = rows;
    map->cells_ = std::move(cells);
    return map;
}

GroundSurface SurfaceMap::at(float x, float z, float width, float depth) const {
    auto cell = [](float along, float extent, int count) {
        // Shifts the centred coordinate to 0..1 and scales it to cells. With 4 columns over a
        // width of 100, x = 0 gives cell 2, and x = 50 gives 4, clamped to 3.
        float index = std::floor((along / extent + 0.5f) * static_cast<float>(count));
        // A zero extent gives infinity or NaN; cell 0 is taken before the cast to int, which is
        // undefined for NaN.
        if (!std::isfinite(index)) return 0;
        return static_cast<int>(std::clamp(index, 0.0f, static_cast<float>(count - 1)));
    };
    int c = cell(x, width, columns_), r = cell(z, depth, rows_);
    return cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)];
}

}  // namespace engine
