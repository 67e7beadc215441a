/*
 * Turns a mesh's description into vertices and triangle indices. build() picks one add function by
 * kind; each appends to the same MeshGeometry, so it notes the vertex count first and offsets its
 * indices by it. The simple shapes pass their triangles through addTriangle, which reads the
 * stored corners and normals to fix the winding, so vertices must be added before the triangles
 * that use them. A compound builds each part recursively, transforms it and copies its indices
 * directly.
 */
#include "platform/render/mesh_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/render/mesh.h"

namespace engine {

namespace {

// Steps round a full circle for cylinders and spheres. Their vertex loops run to s <= 24, giving
// 25 columns: the last repeats the first one's place but carries u = 1 instead of 0, so the
// texture does not run backwards across the closing face.
constexpr int kRoundSegments = 24;
constexpr int kSphereRings = 16;

Vec3 vec(const float (&v)[3]) { return {v[0], v[1], v[2]}; }

// Faces share no vertices, which makes 24 in all: a corner needs a different normal for each of
// the three faces it touches.
void addBox(MeshGeometry& g, Vec3 size) {
    Vec3 h = size * 0.5f;
    // Each face: its normal and two edge directions spanning it.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& [n, u, v] : faces) {
        auto first = static_cast<std::uint32_t>(g.vertices.size());
        // For size (2, 4, 6), h is (1, 2, 3): the +y face has its centre at (0, 2, 0), du = (1, 0,
        // 0) and dv = (0, 0, 3).
        Vec3 centre = Vec3::scale(n, h);
        Vec3 du = Vec3::scale(u, h), dv = Vec3::scale(v, h);
        g.addVertex(centre - du - dv, n, 0, 0);
        g.addVertex(centre + du - dv, n, 1, 0);
        g.addVertex(centre + du + dv, n, 1, 1);
        g.addVertex(centre - du + dv, n, 0, 1);
        // The table's u x v does not always point along n: on the +x face it gives -x, and
        // addTriangle swaps the corners there.
        g.addQuad(first, first + 1, first + 2, first + 3);
    }
}

// A single quad at y = 0 facing up; size.y plays no part.
void addPlane(MeshGeometry& g, Vec3 size) {
    auto first = static_cast<std::uint32_t>(g.vertices.size());
    float hx = size.x / 2, hz = size.z / 2;
    g.addVertex({-hx, 0, -hz}, Vec3::up(), 0, 0);
    g.addVertex({hx, 0, -hz}, Vec3::up(), 1, 0);
    g.addVertex({hx, 0, hz}, Vec3::up(), 1, 1);
    g.addVertex({-hx, 0, hz}, Vec3::up(), 0, 1);
    g.addQuad(first, first + 1, first + 2, first + 3);
}

// A point on a level circle about the y axis: segment 0 lies on +x, segment 6 a quarter turn on at
// +z, and segment 24 back on segment 0 but for rounding.
Vec3 around(int segment, float radius, float y) {
    float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(segment) / kRoundSegments;
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// A fan round a centre vertex. Its rim repeats the positions of the cylinder's side because the
// normals differ. The uvs lay the disc into the unit square, x = -radius giving u = 0 and x =
// radius giving u = 1, so the radius must not be zero.
void addCap(MeshGeometry& g, float radius, float y, Vec3 normal) {
    auto centre = static_cast<std::uint32_t>(g.vertices.size());
    g.addVertex({0, y, 0}, normal, 0.5f, 0.5f);
    for (int s = 0; s <= kRoundSegments; ++s) {
        Vec3 p = around(s, radius, y);
        g.addVertex(p, normal, 0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius));
    }
    for (int s = 0; s < kRoundSegments; ++s)
        g.addTriangle(centre, centre + 1 + static_cast<std::uint32_t>(s), centre + 2 + static_cast<std::uint32_t>(s));
}

void addCylinder(MeshGeometry& g, Vec3 size) {
    float radius = size.x / 2, half = size.y / 2;
    auto first = static_cast<std::uint32_t>(g.vertices.size());
    for (int s = 0; s <= kRoundSegments; ++s) {
        // With radius 1 and height 0 the point is also the unit outward normal; neighbouring quads
        // share it, which shades the side smoothly.
        Vec3 rim = around(s, 1, 0);
        float u = static_cast<float>(s) / kRoundSegments;
        g.addVertex(around(s, radius, -half), rim, u, 0);
        g.addVertex(around(s, radius, half), rim, u, 1);
    }
    for (std::uint32_t s = 0; s < kRoundSegments; ++s) {
        // Vertices alternate bottom and top, two per column. For s = 1 the quad is first + 2, + 4,
        // + 5, + 3: along the bottom, up, and back along the top.
        std::uint32_t a = first + 2 * s;
        g.addQuad(a, a + 2, a + 3, a + 1);
    }
    addCap(g, radius, half, Vec3::up());
    addCap(g, radius, -half, -Vec3::up());
}

void addSphere(MeshGeometry& g, Vec3 size) {
    float radius = size.x / 2;
    auto first = static_cast<std::uint32_t>(g.vertices.size());
    for (int ring = 0; ring <= kSphereRings; ++ring) {
        // Runs from 0 at the bottom pole to pi at the top one; ring 8 is the equator.
        float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / kSphereRings;
        for (int s = 0; s <= kRoundSegments; ++s) {
            // Sine and cosine of the same angle keep n at unit length, so it serves both as the
            // normal and, times the radius, as the position.
            Vec3 n = around(s, std::sin(polar), -std::cos(polar));
            g.addVertex(n * radius, n, static_cast<float>(s) / kRoundSegments, static_cast<float>(ring) / kSphereRings);
        }
    }
    // A ring holds 25 vertices, so at(2, 3) is first + 77.
    auto at = [first](int s, int ring) { return first + static_cast<std::uint32_t>(ring * (kRoundSegments + 1) + s); };
    for (int ring = 0; ring < kSphereRings; ++ring)
        for (int s = 0; s < kRoundSegments; ++s) {
            // The poles' quads collapse to one triangle each.
            if (ring > 0) g.addTriangle(at(s, ring), at(s + 1, ring), at(s + 1, ring + 1));
            if (ring < kSphereRings - 1) g.addTriangle(at(s, ring), at(s + 1, ring + 1), at(s, ring + 1));
        }
}

void addPrism(MeshGeometry& g, const Mesh& mesh) {
    const std::vector<ProfilePoint>& outline = mesh.outline();
    // The outline lies in the y-z plane and is extruded along x. low is the corner that the end
    // faces' uvs are measured from; dividing by size needs non-zero y and z extents.
    const Vec3 size = mesh.size(), low = mesh.center() - size / 2;
    const float half = size.x / 2;
    const auto n = static_cast<std::uint32_t>(outline.size());
    for (float side : {-1.0f, 1.0f}) {
        auto first = static_cast<std::uint32_t>(g.vertices.size());
        for (const ProfilePoint& p : outline)
            g.addVertex({side * half, p.y, p.z}, {side, 0, 0}, (p.z - low.z) / size.z, (p.y - low.y) / size.y);
        // A fan from corner 0: five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4). It relies on
        // an outline that such a fan can fill, as a convex one. The test is i + 1 < n because n -
        // 1 would wrap for an empty outline.
        for (std::uint32_t i = 1; i + 1 < n; ++i) g.addTriangle(first, first + i, first + i + 1);
    }
    // Each side gets corners of its own, so that its normal is flat and the edges stay sharp.
    for (std::uint32_t i = 0; i < n; ++i) {
        // The modulo joins the last corner to the first. A bottom edge going from z = 0 to z = 1
        // at constant y gets the normal (0, -1, 0).
        const ProfilePoint &a = outline[i], &b = outline[(i + 1) % n];
        // Counter-clockwise in (z, y), the outside lies to the right of each edge.
        Vec3 normal = Vec3{0, -(b.z - a.z), b.y - a.y}.normalized();
        auto first = static_cast<std::uint32_t>(g.vertices.size());
        g.addVertex({-half, a.y, a.z}, normal, 0, 0);
        g.addVertex({-half, b.y, b.z}, normal, 1, 0);
        g.addVertex({half, b.y, b.z}, normal, 1, 1);
        g.addVertex({half, a.y, a.z}, normal, 0, 1);
        g.addQuad(first, first + 1, first + 2, first + 3);
    }
}

// Flat faces, each with corners of its own, so a few sides read as facets rather than a rough cylinder.
void addCone(MeshGeometry& g, const Mesh& mesh) {
    const int sides = mesh.sides();
    const float bottom = mesh.bottomRadius(), top = mesh.topRadius(), half = mesh.size().y / 2;
    auto corner = [&](int s, float radius, float y) {
        float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(sides);
        return Vec3{std::cos(angle) * radius, y, std::sin(angle) * radius};
    };
    for (int s = 0; s < sides; ++s) {
        Vec3 a = corner(s, bottom, -half), b = corner(s + 1, bottom, -half);
        Vec3 c = corner(s + 1, top, half), d = corner(s, top, half);
        // Out of the face: across its bottom edge, tilted back by the slope.
        Vec3 along = b - a, up = (c + d) / 2 - (a + b) / 2;
        Vec3 normal = Vec3::cross(up, along).normalized();
        Vec3 middle = (a + b) / 2;
        // The direction from the axis to the middle of the bottom edge decides which side is out.
        // The sign matters beyond lighting, since addTriangle winds by these normals.
        if (Vec3::dot(normal, Vec3{middle.x, 0, middle.z}) < 0) normal = -normal;
        auto first = static_cast<std::uint32_t>(g.vertices.size());
        float u0 = static_cast<float>(s) / static_cast<float>(sides), u1 = static_cast<float>(s + 1) / static_cast<float>(sides);
        g.addVertex(a, normal, u0, 0);
        g.addVertex(b, normal, u1, 0);
        // With a top radius of 0, c and d meet at the tip and a quad's second triangle would have
        // no area. The tip takes the u midway between the two sides.
        if (top > 0) {
            g.addVertex(c, normal, u1, 1);
            g.addVertex(d, normal, u0, 1);
            g.addQuad(first, first + 1, first + 2, first + 3);
        } else {
            g.addVertex(c, normal, (u0 + u1) / 2, 1);
            g.addTriangle(first, first + 1, first + 2);
        }
    }
    // These uvs depend on position alone, so the rim needs no repeated last corner as addCap has;
    // the modulo closes the fan instead.
    auto cap = [&](float radius, float y, Vec3 normal) {
        auto centre = static_cast<std::uint32_t>(g.vertices.size());
        g.addVertex({0, y, 0}, normal, 0.5f, 0.5f);
        for (int s = 0; s < sides; ++s) {
            Vec3 p = corner(s, radius, y);
            g.addVertex(p, normal, 0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius));
        }
        for (int s = 0; s < sides; ++s)
            g.addTriangle(centre, centre + 1 + static_cast<std::uint32_t>(s),
                          centre + 1 + static_cast<std::uint32_t>((s + 1) % sides));
    };
    cap(bottom, -half, -Vec3::up());
    // A tip has no cap to draw, and a zero radius would divide by zero in the uvs.
    if (top > 0) cap(top, half, Vec3::up());
}

// Clamps before scaling, so that 1.2 becomes 255 instead of overflowing the byte; 0.5 gives 127.5,
// which rounds to 128.
std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

void addCompound(MeshGeometry& g, const Mesh& mesh) {
    for (const MeshPart& part : mesh.parts()) {
        // A part may itself be a compound. A terrain part ends in build()'s exception.
        const MeshGeometry piece = MeshGeometry::build(*part.shape);
        const auto first = static_cast<std::uint32_t>(g.vertices.size());
        // Needs every scale factor to be non-zero.
        const Vec3 inverseScale{1 / part.scale.x, 1 / part.scale.y, 1 / part.scale.z};
        for (MeshVertex v : piece.vertices) {
            // Scale first, then rotate, then move: the scale acts along the part's own axes.
            const Vec3 p = part.position + part.rotation * Vec3::scale(vec(v.position), part.scale);
            // Normals go through the inverse scale, so that a stretched shape still faces the right way.
            const Vec3 n = (part.rotation * Vec3::scale(vec(v.normal), inverseScale)).normalized();
            v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
            v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
            // Replaces whatever colour the piece came with, so in nested compounds the outermost
            // part's colour wins.
            v.color[0] = channel(part.color.r), v.color[1] = channel(part.color.g), v.color[2] = channel(part.color.b);
            v.color[3] = channel(part.color.a);
            g.vertices.push_back(v);
        }
        // A mirroring scale turns the triangles inside out: wind them back.
        const bool mirrored = part.scale.x * part.scale.y * part.scale.z < 0;
        // The piece is already wound, so its indices are only shifted by first. A scale of (-1, 1,
        // 1) swaps b and c; (-1, -1, 1) is a half turn, has a positive product and keeps the
        // order.
        for (std::size_t i = 0; i < piece.indices.size(); i += 3) {
            const std::uint32_t a = first + piece.indices[i], b = first + piece.indices[i + 1], c = first + piece.indices[i + 2];
            g.indices.insert(g.indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
        }
    }
}

}  // namespace

MeshGeometry MeshGeometry::build(const Mesh& mesh) {
    MeshGeometry g;
    switch (mesh.kind()) {
        case Mesh::Kind::Box: addBox(g, mesh.size()); break;
        case Mesh::Kind::Plane: addPlane(g, mesh.size()); break;
        case Mesh::Kind::Cylinder: addCylinder(g, mesh.size()); break;
        case Mesh::Kind::Sphere: addSphere(g, mesh.size()); break;
        case Mesh::Kind::Prism: addPrism(g, mesh); break;
        case Mesh::Kind::Cone: addCone(g, mesh); break;
        case Mesh::Kind::Compound: addCompound(g, mesh); break;
        case Mesh::Kind::Terrain: throw std::logic_error("a terrain mesh is built by TerrainChunks, not MeshGeometry");
    }
    return g;
}

void MeshGeometry::addVertex(Vec3 position, Vec3 normal, float u, float v) {
    // Colour and ground keep MeshVertex's defaults, white and zeros.
    vertices.push_back({{position.x, position.y, position.z}, {normal.x, normal.y, normal.z}, {u, v}});
}

void MeshGeometry::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const MeshVertex &va = vertices[a], &vb = vertices[b], &vc = vertices[c];
    Vec3 face = Vec3::cross(vec(vb.position) - vec(va.position), vec(vc.position) - vec(va.position));
    Vec3 outward = vec(va.normal) + vec(vb.normal) + vec(vc.normal);
    // For (0, 0, 0), (1, 0, 0), (0, 0, 1) with normals up, face is (0, -1, 0) and the dot product
    // -3, so b and c swap. A triangle without area gives 0 and stays as it is.
    if (Vec3::dot(face, outward) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

// Splits along the diagonal from a to c. The corners may go round either way, as each half is
// wound on its own.
void MeshGeometry::addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

}  // namespace engine
