/*
 * Builds the Bullet shape for one collider, with the entity's scale worked into its dimensions and
 * its centre kept as a separate offset. Each case first refuses what Bullet could not use,
 * returning no part and a reason; success returns the part with an empty reason. The part also
 * holds the arrays or the grid that its shape points into, so it must live as long as the shape is
 * in use.
 */
#include "platform/physics/part_shape.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/value_check.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"

namespace engine {

namespace {
// Bullet grows a hull by its margin beyond the points; a thin one keeps the hull where it is drawn and
// still gives the contact solver a little room.
constexpr btScalar kHullMargin = 0.01f;

Vec3 magnitude(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool allAbove0(Vec3 v) { return v.x > 0 && v.y > 0 && v.z > 0; }
}  // namespace

// Defined where Bullet's headers are included, because deleting the shape and mesh needs their
// complete types.
PartShape::~PartShape() = default;

PartShape::Built PartShape::build(const Collider& collider, Vec3 scale, bool dynamic) {
    const std::string what = "a " + std::string(colliderShapeName(collider.shape()));
    if (!isFinite(scale)) return {nullptr, what + " with a scale that is not finite, " + describeValue(scale)};
    // Sizes use the scale without its sign, as a mirrored box is as large as before. Centres and
    // points keep the sign, so a mirrored entity has its hull and mesh mirrored too.
    const Vec3 s = magnitude(scale);
    std::unique_ptr<PartShape> part(new PartShape);
    part->offset_ = translation(Vec3::scale(collider.center(), scale));
    switch (collider.shape()) {
        case ColliderShape::Box: {
            Vec3 size = Vec3::scale(collider.size(), s);
            if (!allAbove0(size)) return {nullptr, what + " of size " + describeValue(size) + " after the entity's scale has no volume"};
            // Bullet takes half extents: a size of 2, 1, 4 becomes 1, 0.5, 2.
            part->shape_ = std::make_unique<btBoxShape>(toBullet(size / 2));
            break;
        }
        case ColliderShape::Sphere: {
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 under scale 1, 2,
            // 3 gives 1.5.
            float radius = collider.radius() * std::max({s.x, s.y, s.z});
            if (!(radius > 0)) return {nullptr, what + " of radius 0 after the entity's scale has no volume"};
            part->shape_ = std::make_unique<btSphereShape>(radius);
            break;
        }
        case ColliderShape::Capsule: {
            float radius = collider.radius() * std::max(s.x, s.z);
            // Only x and z widen an upright capsule. Radius 0.5 and height 2 under scale 2, 0.5, 1
            // give radius 1 and a height of 1, raised to 2 so that the caps fit.
            float height = std::max(collider.height() * s.y, 2 * radius);
            if (!(radius > 0)) return {nullptr, what + " of radius 0 after the entity's scale has no volume"};
            // Bullet wants the distance between the cap centres, not the full height: radius 0.5
            // and height 6 pass 5.
            part->shape_ = std::make_unique<btCapsuleShape>(radius, height - 2 * radius);
            break;
        }
        case ColliderShape::ConvexHull: {
            if (collider.vertices().empty()) return {nullptr, what + " without points (give them with setConvexHull)"};
            if (!allAbove0(s)) return {nullptr, what + " flattened by the entity's scale " + describeValue(scale) + " has no volume"};
            auto hull = std::make_unique<btConvexHullShape>();
            // `false` puts off the bounds update, which would otherwise run for every point; the
            // single call after the loop does it once.
            for (Vec3 p : collider.vertices()) hull->addPoint(toBullet(Vec3::scale(p, scale)), false);
            hull->recalcLocalAabb();
            hull->setMargin(kHullMargin);
            part->shape_ = std::move(hull);
            break;
        }
        case ColliderShape::TriangleMesh: {
            if (collider.indices().empty()) return {nullptr, what + " without triangles (give them with setTriangleMesh)"};
            // Checked before the vertices are copied, so a refused mesh costs no work.
            if (dynamic) return {nullptr, what + " cannot move with a dynamic body (use a convex hull, or make the body kinematic)"};
            for (Vec3 p : collider.vertices())
                for (float c : {p.x * scale.x, p.y * scale.y, p.z * scale.z}) part->vertices_.push_back(c);
            for (std::uint32_t i : collider.indices()) part->indices_.push_back(static_cast<int>(i));
            // Bullet stores these pointers and does not copy the data, so both arrays must be
            // filled before data() is taken and must not grow afterwards. Counts are in triangles
            // and vertices, strides in bytes: 6 indices make 2 triangles.
            part->mesh_ = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(part->indices_.size() / 3), part->indices_.data(), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(collider.vertices().size()), part->vertices_.data(), 3 * static_cast<int>(sizeof(btScalar)));
            // `true` asks for quantized bounds in the tree, which saves memory.
            part->shape_ = std::make_unique<btBvhTriangleMeshShape>(part->mesh_.get(), true);
            break;
        }
        case ColliderShape::Heightfield: {
            const auto& grid = collider.heightGrid();
            if (!grid) return {nullptr, what + " without a height grid (give it with setHeightfield)"};
            if (dynamic) return {nullptr, what + " cannot move with a dynamic body (make the body kinematic)"};
            // Only x and z must be above 0; a y scale of 0 just gives flat ground.
            if (!(s.x > 0 && s.z > 0)) return {nullptr, what + " flattened by the entity's scale " + describeValue(scale) + " has no area"};
            // The shape reads the heights straight from the grid, so the part shares ownership to
            // keep them alive.
            part->grid_ = grid;
            auto field = std::make_unique<btHeightfieldTerrainShape>(grid->columns(), grid->rows(), grid->heights().data(),
                                                                     grid->minHeight(), grid->maxHeight(), 1, false);
            // Bullet spaces the samples 1 apart, so the scaling carries the cell size: cells 2
            // wide under an x scale of 1.5 end up 3 wide.
            field->setLocalScaling(btVector3(grid->cellWidth() * s.x, s.y, grid->cellDepth() * s.z));
            part->shape_ = std::move(field);
            // Bullet centres the field between its lowest and highest heights; the grid's heights are measured
            // from the entity, as the terrain mesh draws them.
            float middle = (grid->minHeight() + grid->maxHeight()) / 2 * s.y;
            // Heights from -1 to 5 under a y scale of 2 have their middle at 4, so the field is
            // lifted by 4 to bring height 0 back to the collider's centre.
            part->offset_ = translation(Vec3::scale(collider.center(), scale) + Vec3{0, middle, 0});
            break;
        }
    }
    return {std::move(part), {}};
}

}  // namespace engine
