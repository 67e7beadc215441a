#pragma once
// A terrain's heights on a regular grid, shared (immutable) by what draws the terrain and what drives on it,
// so that the two can never disagree about where the ground is.
#include <memory>
#include <vector>

namespace engine {

class HeightGrid {
public:
    // `heights` in world units, row by row from -z to +z, each row from -x to +x: columns x rows values,
    // spread over width x depth centred on the owner's origin. Throws EngineError naming the first problem.
    static std::shared_ptr<const HeightGrid> make(float width, float depth, int columns, int rows, std::vector<float> heights);

    float width() const { return width_; }
    float depth() const { return depth_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    const std::vector<float>& heights() const { return heights_; }
    // Throws EngineError outside the grid.
    float heightAt(int column, int row) const;
    float minHeight() const { return minHeight_; }
    float maxHeight() const { return maxHeight_; }
    float cellWidth() const { return width_ / static_cast<float>(columns_ - 1); }
    float cellDepth() const { return depth_ / static_cast<float>(rows_ - 1); }

    // The ground's height at (x, z) in the owner's space, on the two triangles each cell is drawn and
    // collided as: split along the diagonal from its (+x, -z) corner to its (-x, +z) corner. Points
    // outside the grid take the height of its nearest edge.
    float surfaceHeight(float x, float z) const;

private:
    HeightGrid() = default;

    float width_ = 0, depth_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<float> heights_;
    float minHeight_ = 0, maxHeight_ = 0;
};

}  // namespace engine
