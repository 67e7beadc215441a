/*
 * Records shapes and tells whether a circle keeps off them. Circles and corridors are stored as
 * one kind, a segment with a radius, and each is listed in the grid buckets it could matter to, so
 * a query measures its distance only to the shapes in the bucket of its own centre.
 */
#include "gameplay/terrain/clear_ground.h"

#include <algorithm>
#include <cmath>

namespace game {

ClearGround::ClearGround(float mapSize, float bucketSize)
    : half_(mapSize / 2), bucketSize_(bucketSize), columns_(static_cast<int>(std::ceil(mapSize / bucketSize)) + 1) {
    buckets_.resize(static_cast<std::size_t>(columns_ * columns_));
}

// Positions off the map clamp to the edge buckets; with a map of 200 and buckets of 20, -35 gives
// 65 / 20 = 3.25, so column 3.
int ClearGround::cellOf(float v) const {
    return std::clamp(static_cast<int>((v + half_) / bucketSize_), 0, columns_ - 1);
}

void ClearGround::keepCircle(float x, float z, float radius) { add({x, z, x, z, radius}); }

void ClearGround::keepCorridor(float x0, float z0, float x1, float z1, float halfWidth) {
    add({x0, z0, x1, z1, halfWidth});
}

void ClearGround::add(const Shape& shape) {
    const int index = static_cast<int>(shapes_.size());
    shapes_.push_back(shape);
    // Listed a bucket's size beyond where it reaches, so that a query needs to look only in its own bucket.
    const float reach = shape.radius + bucketSize_;
    const int c0 = cellOf(std::min(shape.x0, shape.x1) - reach), c1 = cellOf(std::max(shape.x0, shape.x1) + reach);
    const int r0 = cellOf(std::min(shape.z0, shape.z1) - reach), r1 = cellOf(std::max(shape.z0, shape.z1) + reach);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) buckets_[static_cast<std::size_t>(bucket(c, r))].push_back(index);
}

bool ClearGround::clear(float x, float z, float radius) const {
    for (int index : buckets_[static_cast<std::size_t>(bucket(cellOf(x), cellOf(z)))]) {
        const Shape& s = shapes_[static_cast<std::size_t>(index)];
        const float dx = s.x1 - s.x0, dz = s.z1 - s.z0, span = dx * dx + dz * dz;
        // Finds the nearest point of the segment; a circle's span is 0, which would divide by
        // zero.
        const float t = span > 0 ? std::clamp(((x - s.x0) * dx + (z - s.z0) * dz) / span, 0.0f, 1.0f) : 0.0f;
        if (std::hypot(x - (s.x0 + t * dx), z - (s.z0 + t * dz)) < s.radius + radius) return false;
    }
    return true;
}

}  // namespace game
