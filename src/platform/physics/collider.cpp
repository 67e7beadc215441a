/*
 * Checks and stores the settings of a collider, and counts changes so that whoever builds physics
 * shapes from it can tell when to build again. A setter that affects the shape checks its values
 * first, writes the fields and then calls changed(), which raises the revision. The hull, mesh and
 * heightfield setters also switch the shape kind, while the vertex list is shared by hull and
 * mesh. The entity's scale plays no part here; values are kept in local space.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/value_check.h"

namespace engine {

namespace {
// Whether the points enclose some volume: the farthest point from the first, the farthest from that
// line and the farthest from that plane must each stand clear of what came before.
bool enclosesVolume(const std::vector<Vec3>& points) {
    // The caller has already made sure that there are at least 4 points and that they are finite:
    // front() needs a point, and a NaN would upset the comparisons in max_element.
    const Vec3 a = points.front();
    auto farthest = [&](auto distance) {
        return *std::max_element(points.begin(), points.end(), [&](Vec3 p, Vec3 q) { return distance(p) < distance(q); });
    };
    const Vec3 b = farthest([&](Vec3 p) { return Vec3::distance(p, a); });
    const float extent = Vec3::distance(a, b);
    // All points coincide, and dividing by this extent below would give no usable axis.
    if (extent <= 0) return false;
    const Vec3 axis = (b - a) / extent;
    auto offLine = [&](Vec3 p) { return Vec3::cross(p - a, axis).length(); };
    const Vec3 c = farthest(offLine);
    const Vec3 normal = Vec3::cross(b - a, c - a).normalized();
    auto offPlane = [&](Vec3 p) { return std::fabs(Vec3::dot(p - a, normal)); };
    // The tolerance grows with the hull, so a small hull is judged like a large one: points 10
    // apart must stand more than 0.001 off the line and off the plane. The line test comes first
    // because without a clear c the normal means nothing.
    const float tolerance = extent * 1e-4f;
    return offLine(c) > tolerance && offPlane(farthest(offPlane)) > tolerance;
}
}  // namespace

std::string_view colliderShapeName(ColliderShape shape) {
    switch (shape) {
        case ColliderShape::Box: return "box";
        case ColliderShape::Sphere: return "sphere";
        case ColliderShape::Capsule: return "capsule";
        case ColliderShape::ConvexHull: return "convex hull";
        case ColliderShape::TriangleMesh: return "triangle mesh";
        case ColliderShape::Heightfield: return "heightfield";
    }
    // Reached only by a value cast from outside the enum.
    return "unknown";
}

void Collider::setTrigger(bool trigger) {
    isTrigger_ = trigger;
    changed();
}

void Collider::setShape(ColliderShape shape) {
    shape_ = shape;
    changed();
}

void Collider::setCenter(Vec3 center) {
    checkValue(*this, isFinite(center), "the center must be finite numbers", center);
    center_ = center;
    changed();
}

void Collider::setSize(Vec3 size) {
    checkValue(*this, isFinite(size) && size.x > 0 && size.y > 0 && size.z > 0, "the box size must be above 0 on every axis",
               size);
    size_ = size;
    changed();
}

void Collider::setRadius(float radius) {
    checkValue(*this, std::isfinite(radius) && radius > 0, "the radius must be above 0", radius);
    radius_ = radius;
    changed();
}

void Collider::setHeight(float height) {
    // 0 is allowed because PartShape::build raises the height to twice the scaled radius, which
    // leaves a sphere.
    checkValue(*this, std::isfinite(height) && height >= 0, "the height must be 0 or more", height);
    height_ = height;
    changed();
}

void Collider::setConvexHull(std::vector<Vec3> points) {
    checkValue(*this, points.size() >= 4, "a convex hull needs at least 4 points", static_cast<float>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        checkValue(*this, isFinite(points[i]), "hull point " + std::to_string(i) + " must be finite numbers", points[i]);
    // This reads the first point and compares distances, so it has to follow the count and
    // finiteness checks.
    checkValue(*this, enclosesVolume(points), "the hull's points all lie in one plane, starting at", points.front());
    vertices_ = std::move(points);
    // The old indices belong to the vertices just replaced. Without this, switching back to
    // TriangleMesh would pair them with the hull's points.
    indices_.clear();
    shape_ = ColliderShape::ConvexHull;
    changed();
}

void Collider::setTriangleMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    // 7 indices leave a remainder of 1 and are refused, as is an empty list.
    checkValue(*this, !indices.empty() && indices.size() % 3 == 0, "a triangle mesh needs 3 indices per triangle",
               static_cast<float>(indices.size()));
    for (std::size_t i = 0; i < vertices.size(); ++i)
        checkValue(*this, isFinite(vertices[i]), "mesh vertex " + std::to_string(i) + " must be finite numbers", vertices[i]);
    // The largest index allowed is one below the vertex count; with no vertices every index fails.
    // Bullet later reads vertices through these indices.
    for (std::uint32_t index : indices)
        checkValue(*this, index < vertices.size(),
                   "every index must name one of the " + std::to_string(vertices.size()) + " vertices", static_cast<float>(index));
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shape_ = ColliderShape::TriangleMesh;
    changed();
}

void Collider::setHeightfield(std::shared_ptr<const HeightGrid> grid) {
    if (!grid) throw EngineError(std::string(typeName()) + " on '" + entity().name() + "': a heightfield needs a height grid");
    grid_ = std::move(grid);
    shape_ = ColliderShape::Heightfield;
    changed();
}

GroundSurface Collider::surfaceAt(Vec3 localPoint) const {
    // The map is laid over the grid's width and depth, so without a grid, or with another shape in
    // use, the single surface answers.
    if (!surfaceMap_ || !grid_ || shape_ != ColliderShape::Heightfield) return surface_;
    Vec3 p = localPoint - center_;
    return surfaceMap_->at(p.x, p.z, grid_->width(), grid_->depth());
}

void Collider::setLayer(int layer) {
    // layerBit shifts a 32-bit mask by this number, and a shift by 32 or more is undefined.
    checkValue(*this, layer >= 0 && layer < kLayerCount, "the layer must be 0 to 31", static_cast<float>(layer));
    layer_ = layer;
    changed();
}

}  // namespace engine
