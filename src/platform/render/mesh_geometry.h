#pragma once
// The triangles of a procedural mesh (box, plane, cylinder, sphere, prism, cone, compound) ready for a vertex buffer.
// Every triangle winds so that (b - a) x (c - a) points out of the surface in world coordinates.
#include <cstdint>
#include <vector>

#include "platform/engine/vec3.h"

namespace engine {

class Mesh;

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4] = {255, 255, 255, 255};  // tints the material's colour; only terrains vary it
    std::uint8_t ground[8] = {};                    // a terrain's GroundMix
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Any kind but a terrain, which is drawn in chunks (see TerrainChunks).
    static MeshGeometry build(const Mesh& mesh);

    void addVertex(Vec3 position, Vec3 normal, float u, float v);
    // Winds the triangle outwards, judged by its vertices' normals.
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Four corners in order around a quad, as two triangles.
    void addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
};

}  // namespace engine
