#pragma once
// Which ground surface lies where on a terrain: a grid of cells over the terrain's width x depth, row by
// row from -z to +z, each row from -x to +x (the same order as its heights). It need not match the height
// grid's resolution: a coarse map of mud and grass patches on a fine terrain is fine. Immutable once made.
#include <memory>
#include <vector>

#include "platform/physics/ground_surface.h"

namespace engine {

class SurfaceMap {
public:
    // Throws EngineError unless there are columns x rows cells, both at least 1.
    static std::shared_ptr<const SurfaceMap> make(int columns, int rows, std::vector<GroundSurface> cells);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // The cell under (x, z) of a width x depth area centred on the origin; points outside take the nearest cell.
    GroundSurface at(float x, float z, float width, float depth) const;

private:
    SurfaceMap() = default;

    int columns_ = 0, rows_ = 0;
    std::vector<GroundSurface> cells_;
};

}  // namespace engine
