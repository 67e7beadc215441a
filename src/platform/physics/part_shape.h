#pragma once
// The Bullet shape of one collider at one scale, with the arrays it reads: Bullet keeps pointers into the
// vertices, indices and heights it is given, so they live exactly as long as the shape.
#include <memory>
#include <string>
#include <vector>

#include <LinearMath/btTransform.h>

#include "platform/engine/height_grid.h"
#include "platform/engine/vec3.h"

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace engine {

class Collider;

class PartShape {
public:
    struct Built {
        std::unique_ptr<PartShape> shape;
        std::string problem;  // why there is no shape, when there is none
    };

    // The collider's shape scaled by `scale` (the entity's), or why it cannot collide: no volume, missing
    // data, or a shape that a dynamic body cannot carry.
    static Built build(const Collider& collider, Vec3 scale, bool dynamic);
    ~PartShape();

    btCollisionShape& shape() const { return *shape_; }
    // From the entity to the shape's own origin: the collider's center, and for a heightfield the middle
    // of its heights, where Bullet centres it.
    const btTransform& offset() const { return offset_; }

private:
    PartShape() = default;

    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_;
    std::vector<btScalar> vertices_;
    std::vector<int> indices_;
    std::shared_ptr<const HeightGrid> grid_;
    btTransform offset_ = btTransform::getIdentity();
};

}  // namespace engine
