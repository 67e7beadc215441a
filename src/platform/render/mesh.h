#pragma once
// The shape a MeshRenderer draws, built procedurally: a box, a plane, a cylinder, a sphere, a prism (an
// outline extruded, for wedges and car bodies), a cone (a faceted frustum, for trees and rocks), a compound
// of such shapes placed and coloured as parts of one model (drawn as one shape, which costs the software
// renderer far less than each part on its own), or a terrain from a grid of heights, optionally coloured
// vertex by vertex. Meshes never change once made and are shared, so the renderer can keep one set of GPU
// buffers per mesh.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/height_grid.h"
#include "platform/engine/quat.h"
#include "platform/engine/vec3.h"
#include "platform/render/ground_mix.h"
#include "platform/render/vertex_color.h"

namespace engine {

// A corner of a prism's outline, in the entity's y/z plane.
struct ProfilePoint {
    float z = 0, y = 0;
};

class Mesh;

// One shape of a compound, placed in the compound's space, its colour tinting the material's.
struct MeshPart {
    std::shared_ptr<const Mesh> shape;
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
    Color color;
};

class Mesh {
public:
    enum class Kind { Box, Plane, Cylinder, Sphere, Terrain, Prism, Cone, Compound };

    // Centred on the entity; a plane and a terrain lie in x/z facing up.
    static std::shared_ptr<const Mesh> box(Vec3 size = Vec3::one());
    static std::shared_ptr<const Mesh> plane(float width = 10, float depth = 10);
    static std::shared_ptr<const Mesh> cylinder(float radius = 0.5f, float height = 2);
    static std::shared_ptr<const Mesh> sphere(float radius = 0.5f);
    // `heights` in world units, row by row from -z to +z, each row from -x to +x: columns x rows values.
    static std::shared_ptr<const Mesh> terrain(float width, float depth, int columns, int rows, std::vector<float> heights);
    // The same grid a heightfield collider holds, so that what is drawn is what is driven on.
    static std::shared_ptr<const Mesh> terrain(std::shared_ptr<const HeightGrid> grid);
    // ... with one colour per grid point, in the heights' order, that tints the material's colour there.
    static std::shared_ptr<const Mesh> terrain(std::shared_ptr<const HeightGrid> grid, std::vector<Color> vertexColors);
    // ... and what the ground is made of at each grid point, for a ground material (GroundPalette) to dress;
    // the colours then shade the layers' textures (0.8 leaves them as they are, so shading can brighten).
    static std::shared_ptr<const Mesh> terrain(std::shared_ptr<const HeightGrid> grid, std::vector<Color> vertexColors,
                                               std::vector<GroundMix> groundMixes);
    static std::shared_ptr<const Mesh> terrain(std::shared_ptr<const HeightGrid> grid, std::vector<VertexColor> vertexColors,
                                               std::vector<GroundMix> groundMixes);
    // A convex outline of at least three corners in either winding, extruded `width` across x and centred
    // on x = 0; the outline stays where it is drawn, so a part can be modelled around its own origin.
    static std::shared_ptr<const Mesh> prism(std::vector<ProfilePoint> outline, float width);
    // An upright frustum of `sides` flat faces (3 to 24) from y = -height / 2 to +height / 2; a top radius
    // of 0 makes a pointed cone.
    static std::shared_ptr<const Mesh> cone(float bottomRadius, float topRadius, float height, int sides);
    // At least one part, none of them a terrain or a compound.
    static std::shared_ptr<const Mesh> compound(std::vector<MeshPart> parts);

    Kind kind() const { return kind_; }
    std::string_view kindName() const;
    // The extent of the shape on each axis, before the entity's scale.
    Vec3 size() const { return size_; }
    // The middle of the shape's bounds, from the entity: off zero for a terrain, whose heights are measured
    // from the entity, and for a prism drawn away from its origin.
    Vec3 center() const { return center_; }

    // The terrain grid; empty for other kinds.
    const std::shared_ptr<const HeightGrid>& heightGrid() const { return grid_; }
    int columns() const { return grid_ ? grid_->columns() : 0; }
    int rows() const { return grid_ ? grid_->rows() : 0; }
    const std::vector<float>& heights() const;
    float heightAt(int column, int row) const;
    // A terrain's colour per grid point; empty when it has none (white everywhere).
    const std::vector<VertexColor>& vertexColors() const { return vertexColors_; }
    // A terrain's ground per grid point; empty when it has none.
    const std::vector<GroundMix>& groundMixes() const { return groundMixes_; }

    // The prism's outline, wound counter-clockwise with z across and y up; empty for other kinds.
    const std::vector<ProfilePoint>& outline() const { return outline_; }

    // The compound's parts; empty for other kinds.
    const std::vector<MeshPart>& parts() const { return parts_; }

    // The cone's radii and faces; zero for other kinds.
    float bottomRadius() const { return bottomRadius_; }
    float topRadius() const { return topRadius_; }
    int sides() const { return sides_; }

private:
    Mesh(Kind kind, Vec3 size) : kind_(kind), size_(size) {}
    static Mesh* newTerrain(std::shared_ptr<const HeightGrid> grid);
    static Mesh* newTerrain(std::shared_ptr<const HeightGrid> grid, std::vector<VertexColor> vertexColors);

    Kind kind_;
    Vec3 size_;
    Vec3 center_;
    std::shared_ptr<const HeightGrid> grid_;
    std::vector<ProfilePoint> outline_;
    std::vector<VertexColor> vertexColors_;
    std::vector<GroundMix> groundMixes_;
    std::vector<MeshPart> parts_;
    float bottomRadius_ = 0, topRadius_ = 0;
    int sides_ = 0;
};

}  // namespace engine
