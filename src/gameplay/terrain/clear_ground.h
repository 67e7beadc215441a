#pragma once
// The ground a world's scattered props keep off: circles (pads, course items, props already standing) and
// corridors (the way between a course's gates), answered quickly through a coarse grid of buckets.
#include <vector>

namespace game {

class ClearGround {
public:
    explicit ClearGround(float mapSize, float bucketSize = 20);

    void keepCircle(float x, float z, float radius);
    void keepCorridor(float x0, float z0, float x1, float z1, float halfWidth);
    // Whether a circle of `radius` (up to the bucket size) at (x, z) touches nothing kept.
    bool clear(float x, float z, float radius) const;

private:
    struct Shape {
        float x0, z0, x1, z1, radius;  // a circle has both ends at its middle
    };
    void add(const Shape& shape);
    int bucket(int column, int row) const { return row * columns_ + column; }
    int cellOf(float v) const;

    float half_, bucketSize_;
    int columns_;
    std::vector<Shape> shapes_;
    std::vector<std::vector<int>> buckets_;  // shapes within a bucket's size of each bucket
};

}  // namespace game
