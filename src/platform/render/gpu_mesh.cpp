/*
 * Uploads a shape's vertices and indices once and records their layout in a vertex array, so that
 * drawing needs only bind(). Both public constructors pass raw index bytes to the private one.
 * Only the index count is kept, not whether indices take two or four bytes, so the drawing code
 * must know which type to ask for.
 */
#include "platform/render/gpu_mesh.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

GpuMesh::GpuMesh(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices)
    : GpuMesh(vertices, indices.data(), indices.size() * sizeof(std::uint32_t), static_cast<std::uint32_t>(indices.size())) {}

GpuMesh::GpuMesh(const std::vector<MeshVertex>& vertices, const std::vector<std::uint16_t>& indices)
    : GpuMesh(vertices, indices.data(), indices.size() * sizeof(std::uint16_t), static_cast<std::uint32_t>(indices.size())) {}

GpuMesh::GpuMesh(const std::vector<MeshVertex>& vertices, const void* indices, std::size_t indexBytes, std::uint32_t indexCount)
    : indexCount_(indexCount) {
    glGenVertexArrays(1, &vertexArray_);
    // Bound before the rest because it records the index buffer and the attribute setup that
    // follow.
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices, GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    // Each attribute remembers the buffer bound to GL_ARRAY_BUFFER at this call, so the vertex
    // buffer must be bound by now.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // After the per-instance attributes 3 to 11 of the world pass.
    glEnableVertexAttribArray(12);
    // Normalized: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(12, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    // An attribute holds at most four components, so the eight ground bytes are split: 13 takes
    // bytes 0 to 3 and 14 takes bytes 4 to 7.
    for (GLuint half = 0; half < 2; ++half) {
        glEnableVertexAttribArray(13 + half);
        glVertexAttribPointer(13 + half, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, ground) + 4 * half));
    }
    // Unbound so that an index buffer bound later elsewhere does not replace this mesh's.
    glBindVertexArray(0);
}

// Needs the GL context to be current still.
GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GpuMesh::bind() const { glBindVertexArray(vertexArray_); }

}  // namespace engine
