#pragma once
// The shape a MeshRenderer draws, built procedurally: a box, a plane, a cylinder, a sphere, or a terrain
// from a grid of heights. Meshes never change once made and are shared, so the renderer can keep one set
// of GPU buffers per mesh.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/height_grid.h"
#include "platform/engine/vec3.h"

namespace engine {

class Mesh {
public:
    enum class Kind { Box, Plane, Cylinder, Sphere, Terrain };

    // Centred on the entity; a plane and a terrain lie in x/z facing up.
    static std::shared_ptr<const Mesh> box(Vec3 size = Vec3::one());
    static std::shared_ptr<const Mesh> plane(float width = 10, float depth = 10);
    static std::shared_ptr<const Mesh> cylinder(float radius = 0.5f, float height = 2);
    static std::shared_ptr<const Mesh> sphere(float radius = 0.5f);
    // `heights` in world units, row by row from -z to +z, each row from -x to +x: columns x rows values.
    static std::shared_ptr<const Mesh> terrain(float width, float depth, int columns, int rows, std::vector<float> heights);
    // The same grid a heightfield collider holds, so that what is drawn is what is driven on.
    static std::shared_ptr<const Mesh> terrain(std::shared_ptr<const HeightGrid> grid);

    Kind kind() const { return kind_; }
    std::string_view kindName() const;
    // The extent of the shape on each axis, before the entity's scale.
    Vec3 size() const { return size_; }

    // The terrain grid; empty for other kinds.
    const std::shared_ptr<const HeightGrid>& heightGrid() const { return grid_; }
    int columns() const { return grid_ ? grid_->columns() : 0; }
    int rows() const { return grid_ ? grid_->rows() : 0; }
    const std::vector<float>& heights() const;
    float heightAt(int column, int row) const;

private:
    Mesh(Kind kind, Vec3 size) : kind_(kind), size_(size) {}

    Kind kind_;
    Vec3 size_;
    std::shared_ptr<const HeightGrid> grid_;
};

}  // namespace engine
