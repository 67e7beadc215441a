/*
 * Builds each kind of mesh through a factory that checks its input, works out the bounds and hands
 * the result out as const. Sizes are full extents, and the centre stays at zero unless the shape
 * can lie off its origin, as a terrain, prism or compound can. The terrain overloads funnel into
 * the two newTerrain helpers, so the grid and its colours are checked in one place. Only the
 * shape's parameters are kept here, not triangles.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/engine/engine_error.h"

namespace engine {

namespace {
// The finite test turns away infinity, which would pass the comparison alone.
bool positive(float value) { return std::isfinite(value) && value > 0; }

// The value serves only the message; the caller has already decided the outcome in ok.
void require(bool ok, std::string_view kind, std::string_view rule, float value) {
    if (ok) return;
    std::ostringstream message;
    message << kind << " mesh: " << rule << ", got " << value;
    throw EngineError(message.str());
}
}  // namespace

std::shared_ptr<const Mesh> Mesh::box(Vec3 size) {
    for (float side : {size.x, size.y, size.z}) require(positive(side), "box", "every side must be above 0", side);
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const Mesh>(new Mesh(Kind::Box, size));
}

std::shared_ptr<const Mesh> Mesh::plane(float width, float depth) {
    require(positive(width), "plane", "the width must be above 0", width);
    require(positive(depth), "plane", "the depth must be above 0", depth);
    // A plane has no thickness, so its y extent is 0 and its bounds are flat.
    return std::shared_ptr<const Mesh>(new Mesh(Kind::Plane, {width, 0, depth}));
}

std::shared_ptr<const Mesh> Mesh::cylinder(float radius, float height) {
    require(positive(radius), "cylinder", "the radius must be above 0", radius);
    require(positive(height), "cylinder", "the height must be above 0", height);
    return std::shared_ptr<const Mesh>(new Mesh(Kind::Cylinder, {2 * radius, height, 2 * radius}));
}

std::shared_ptr<const Mesh> Mesh::sphere(float radius) {
    require(positive(radius), "sphere", "the radius must be above 0", radius);
    return std::shared_ptr<const Mesh>(new Mesh(Kind::Sphere, Vec3::one() * (2 * radius)));
}

std::shared_ptr<const Mesh> Mesh::terrain(float width, float depth, int columns, int rows, std::vector<float> heights) {
    // An EngineError from making the grid is rethrown with the mesh kind in front, to read like
    // the other factories' messages.
    try {
        return terrain(HeightGrid::make(width, depth, columns, rows, std::move(heights)));
    } catch (const EngineError& e) {
        throw EngineError(std::string("terrain mesh: ") + e.what());
    }
}

// Returns an owning raw pointer to a mesh that is still mutable, so the overloads can add to it
// before it becomes const; the caller must wrap it. Heights from -2 to 6 give a y extent of 8 and
// a centre at y = 2.
Mesh* Mesh::newTerrain(std::shared_ptr<const HeightGrid> grid) {
    if (!grid) throw EngineError("terrain mesh: no height grid was given");
    auto* mesh = new Mesh(Kind::Terrain, {grid->width(), grid->maxHeight() - grid->minHeight(), grid->depth()});
    mesh->center_ = {0, (grid->minHeight() + grid->maxHeight()) / 2, 0};
    // The grid is moved last, since the size and centre above are read from it.
    mesh->grid_ = std::move(grid);
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::terrain(std::shared_ptr<const HeightGrid> grid) {
    return std::shared_ptr<const Mesh>(newTerrain(std::move(grid)));
}

namespace {
// Gives one output per input in the same order, so the later count check still speaks of the
// colours the caller passed.
std::vector<VertexColor> quantized(const std::vector<Color>& colors) {
    std::vector<VertexColor> out;
    out.reserve(colors.size());
    for (const Color& color : colors) out.push_back(VertexColor::of(color));
    return out;
}
}  // namespace

Mesh* Mesh::newTerrain(std::shared_ptr<const HeightGrid> grid, std::vector<VertexColor> vertexColors) {
    if (!grid) throw EngineError("terrain mesh: no height grid was given");
    // Widened before multiplying, so a large grid's point count does not overflow int. The count
    // is compared before the mesh is allocated, so a mismatch leaves nothing to free.
    const std::size_t points = static_cast<std::size_t>(grid->columns()) * static_cast<std::size_t>(grid->rows());
    if (vertexColors.size() != points)
        throw EngineError("terrain mesh: a " + std::to_string(grid->columns()) + " x " + std::to_string(grid->rows()) +
                          " grid needs " + std::to_string(points) + " vertex colours, got " +
                          std::to_string(vertexColors.size()));
    Mesh* mesh = newTerrain(std::move(grid));
    mesh->vertexColors_ = std::move(vertexColors);
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::terrain(std::shared_ptr<const HeightGrid> grid, std::vector<Color> vertexColors) {
    return std::shared_ptr<const Mesh>(newTerrain(std::move(grid), quantized(vertexColors)));
}

std::shared_ptr<const Mesh> Mesh::terrain(std::shared_ptr<const HeightGrid> grid, std::vector<Color> vertexColors,
                                          std::vector<GroundMix> groundMixes) {
    return terrain(std::move(grid), quantized(vertexColors), std::move(groundMixes));
}

std::shared_ptr<const Mesh> Mesh::terrain(std::shared_ptr<const HeightGrid> grid, std::vector<VertexColor> vertexColors,
                                          std::vector<GroundMix> groundMixes) {
    // The shared pointer takes ownership before the mixes are counted, so the throw below frees
    // the mesh. The grid has been moved away by then, which is why the message takes its columns
    // and rows from the mesh.
    std::shared_ptr<Mesh> mesh(newTerrain(std::move(grid), std::move(vertexColors)));
    if (groundMixes.size() != mesh->vertexColors_.size())
        throw EngineError("terrain mesh: a " + std::to_string(mesh->columns()) + " x " + std::to_string(mesh->rows()) +
                          " grid needs " + std::to_string(mesh->vertexColors_.size()) + " ground mixes, got " +
                          std::to_string(groundMixes.size()));
    mesh->groundMixes_ = std::move(groundMixes);
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::cone(float bottomRadius, float topRadius, float height, int sides) {
    require(positive(bottomRadius), "cone", "the bottom radius must be above 0", bottomRadius);
    require(std::isfinite(topRadius) && topRadius >= 0, "cone", "the top radius must be 0 or more", topRadius);
    require(positive(height), "cone", "the height must be above 0", height);
    require(sides >= 3 && sides <= 24, "cone", "it needs 3 to 24 sides", static_cast<float>(sides));
    // The top may be the wider end: radii of 1 below and 2 above give an extent of 4 in x and z.
    // The corners of a faceted cone lie on this circle at most, so the bounds may be slightly
    // roomy.
    const float widest = 2 * std::max(bottomRadius, topRadius);
    auto* mesh = new Mesh(Kind::Cone, {widest, height, widest});
    mesh->bottomRadius_ = bottomRadius;
    mesh->topRadius_ = topRadius;
    mesh->sides_ = sides;
    return std::shared_ptr<const Mesh>(mesh);
}

std::shared_ptr<const Mesh> Mesh::compound(std::vector<MeshPart> parts) {
    require(!parts.empty(), "compound", "it needs at least one part", 0);
    // The bounds start inside out, so the first corner replaces both ends.
    Vec3 low{1e30f, 1e30f, 1e30f}, high = -low;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const MeshPart& part = parts[i];
        // Refusing compounds as parts keeps the nesting one level deep, so the parts can be walked
        // without recursion.
        if (!part.shape || part.shape->kind() == Kind::Terrain || part.shape->kind() == Kind::Compound)
            throw EngineError("compound mesh: part " + std::to_string(i) + " must be a plain shape");
        // The corners of the part's bounds, placed: a box round the part's true outline, never inside it.
        const Vec3 half = part.shape->size() / 2, middle = part.shape->center();
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f}) {
                    const Vec3 corner = middle + Vec3{sx * half.x, sy * half.y, sz * half.z};
                    // Scale comes first, then rotation, then position. A box of side 2 turned 45
                    // degrees about y has corners reaching about 1.41 along x, so its extent there
                    // grows from 2 to about 2.83. All eight corners are needed because a rotation
                    // can make any of them the outermost.
                    const Vec3 p = part.position + part.rotation * Vec3::scale(corner, part.scale);
                    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
                    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
                }
    }
    auto* mesh = new Mesh(Kind::Compound, high - low);
    mesh->center_ = (low + high) / 2;
    mesh->parts_ = std::move(parts);
    return std::shared_ptr<const Mesh>(mesh);
}

std::shared_ptr<const Mesh> Mesh::prism(std::vector<ProfilePoint> outline, float width) {
    require(positive(width), "prism", "the width must be above 0", width);
    require(outline.size() >= 3, "prism", "the outline needs at least 3 corners", static_cast<float>(outline.size()));
    for (const ProfilePoint& p : outline) {
        require(std::isfinite(p.z), "prism", "every corner must be finite", p.z);
        require(std::isfinite(p.y), "prism", "every corner must be finite", p.y);
    }
    const std::size_t n = outline.size();
    // The cross product of the two edges that meet at corner i + 1, positive for a
    // counter-clockwise turn with z across and y up. It is the middle corner that is judged, hence
    // the i + 1 in the error message.
    auto turn = [&](std::size_t i) {
        const ProfilePoint &a = outline[i], &b = outline[(i + 1) % n], &c = outline[(i + 2) % n];
        return (b.z - a.z) * (c.y - b.y) - (b.y - a.y) * (c.z - b.z);
    };
    // The shoelace sum, which is twice the signed area. Corners (z, y) of (0, 0), (2, 0) and (0,
    // 1) add up to 2 for an area of 1, so the message halves it; the sign gives the winding.
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const ProfilePoint &a = outline[i], &b = outline[(i + 1) % n];
        area += a.z * b.y - b.z * a.y;
    }
    require(std::fabs(area) > 1e-8f, "prism", "the outline must enclose an area", area / 2);
    // Every corner turning the same way as the whole outline is what lets the caps be drawn as fans.
    for (std::size_t i = 0; i < n; ++i)
        if (!(turn(i) * area > 0))
            throw EngineError("prism mesh: the outline must be convex with no repeated or straight corners, but corner " +
                              std::to_string((i + 1) % n) + " is not");
    // A clockwise outline is turned round so that outline() keeps its promised winding; this waits
    // until the checks are done, so an error names the corner by the caller's own numbering.
    if (area < 0) std::reverse(outline.begin(), outline.end());

    ProfilePoint low = outline.front(), high = outline.front();
    for (const ProfilePoint& p : outline) {
        low = {std::min(low.z, p.z), std::min(low.y, p.y)};
        high = {std::max(high.z, p.z), std::max(high.y, p.y)};
    }
    auto* mesh = new Mesh(Kind::Prism, {width, high.y - low.y, high.z - low.z});
    // The extrusion is centred on x = 0, so only y and z can be off zero: an outline from y = 0 to
    // 1 has its centre at 0.5.
    mesh->center_ = {0, (low.y + high.y) / 2, (low.z + high.z) / 2};
    mesh->outline_ = std::move(outline);
    return std::shared_ptr<const Mesh>(mesh);
}

std::string_view Mesh::kindName() const {
    switch (kind_) {
        case Kind::Box: return "box";
        case Kind::Plane: return "plane";
        case Kind::Cylinder: return "cylinder";
        case Kind::Sphere: return "sphere";
        case Kind::Terrain: return "terrain";
        case Kind::Prism: return "prism";
        case Kind::Cone: return "cone";
        case Kind::Compound: return "compound";
    }
    return "unknown";
}

const std::vector<float>& Mesh::heights() const {
    // The result is a reference, so the empty list has to outlive the call.
    static const std::vector<float> none;
    return grid_ ? grid_->heights() : none;
}

float Mesh::heightAt(int column, int row) const {
    // Without a grid columns() and rows() are 0, so every index throws here and the null grid_
    // below is never followed.
    if (column < 0 || column >= columns() || row < 0 || row >= rows())
        throw EngineError("a " + std::string(kindName()) + " mesh has no height at column " + std::to_string(column) +
                          ", row " + std::to_string(row) + " (the grid is " + std::to_string(columns()) + " x " +
                          std::to_string(rows()) + ")");
    return grid_->heightAt(column, row);
}

}  // namespace engine
