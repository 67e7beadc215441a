#pragma once
// The vertex and index buffers of one shape on the GPU, with the vertex layout of MeshVertex bound to
// attributes 0 (position), 1 (normal), 2 (texture coordinates) and 12 (colour).
#include <cstdint>
#include <vector>

#include "platform/render/mesh_geometry.h"

namespace engine {

class GpuMesh {
public:
    GpuMesh(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices);
    // Indices of two bytes, for a shape drawn in parts that each count from their own first vertex.
    GpuMesh(const std::vector<MeshVertex>& vertices, const std::vector<std::uint16_t>& indices);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Makes this mesh's vertex layout current.
    void bind() const;
    std::uint32_t indexCount() const { return indexCount_; }

private:
    GpuMesh(const std::vector<MeshVertex>& vertices, const void* indices, std::size_t indexBytes, std::uint32_t indexCount);

    unsigned vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::uint32_t indexCount_;
};

}  // namespace engine
