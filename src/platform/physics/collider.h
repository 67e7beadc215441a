#pragma once
// The solid shape of an entity for physics, offset from the entity by `center` in its local space and
// scaled with it: a box, a sphere, an upright capsule, a convex hull around points, a triangle mesh, or a
// heightfield that shares its grid with the terrain mesh drawn there. A trigger collider is not solid: it
// only reports what enters and leaves it. Each collider has a layer (which layers meet is the physics
// world's CollisionLayers) and a ground surface for the tyres that roll on it.
//
// A collider on an entity with a RigidBody, or below one (without a RigidBody of its own in between), is
// a part of that body; any other solid collider is static. The physics world turns every enabled collider
// into a body part, a static object or a trigger volume, and after each fixed step hands the step's
// events to the scripts through Engine::deliverTrigger (onTriggerEnter and onTriggerExit) and
// Engine::deliverCollision (onCollision), for both sides of each pair. No script runs inside the physics
// library's own callbacks.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/height_grid.h"
#include "platform/engine/vec3.h"
#include "platform/physics/ground_surface.h"
#include "platform/physics/surface_map.h"

namespace engine {

enum class ColliderShape { Box, Sphere, Capsule, ConvexHull, TriangleMesh, Heightfield };

std::string_view colliderShapeName(ColliderShape shape);

class Collider : public Component {
public:
    static constexpr int kLayerCount = 32;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);

    ColliderShape shape() const { return shape_; }
    void setShape(ColliderShape shape);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    // Box: the full size on each axis, above 0.
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);
    // Sphere and capsule, above 0.
    float radius() const { return radius_; }
    void setRadius(float radius);
    // Capsule: end to end, caps included; never below twice the radius in effect.
    float height() const { return height_; }
    void setHeight(float height);

    // A convex hull around `points`: at least 4 finite points that do not all lie in one plane.
    void setConvexHull(std::vector<Vec3> points);
    // Triangles of `vertices`, three indices each. A triangle mesh does not move under physics: use it for
    // ground, walls and props, or on a kinematic body; a dynamic body refuses it.
    void setTriangleMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    // The hull's points or the mesh's vertices, and the mesh's indices.
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // A heightfield of `grid`, placed as the terrain mesh of the same grid is drawn. Static or kinematic only.
    void setHeightfield(std::shared_ptr<const HeightGrid> grid);
    const std::shared_ptr<const HeightGrid>& heightGrid() const { return grid_; }

    GroundSurface surface() const { return surface_; }
    void setSurface(GroundSurface surface) { surface_ = surface; }
    // A heightfield's patches of other ground; where it has none, surface() holds everywhere. nullptr clears it.
    const std::shared_ptr<const SurfaceMap>& surfaceMap() const { return surfaceMap_; }
    void setSurfaceMap(std::shared_ptr<const SurfaceMap> map) { surfaceMap_ = std::move(map); }
    // The surface at a point of the entity's local space.
    GroundSurface surfaceAt(Vec3 localPoint) const;

    // 0 to kLayerCount - 1.
    int layer() const { return layer_; }
    void setLayer(int layer);

    // Rises with every change that gives the collider another shape, size, layer or kind, so the physics
    // world knows when to rebuild it.
    std::uint64_t revision() const { return revision_; }

private:
    void changed() { ++revision_; }

    bool enabled_ = true;
    bool isTrigger_ = false;
    ColliderShape shape_ = ColliderShape::Box;
    Vec3 center_;
    Vec3 size_ = Vec3::one();
    float radius_ = 0.5f;
    float height_ = 2;
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
    std::shared_ptr<const HeightGrid> grid_;
    GroundSurface surface_ = GroundSurface::Dirt;
    std::shared_ptr<const SurfaceMap> surfaceMap_;
    int layer_ = 0;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
