#pragma once
// The GPU buffers of every mesh drawn so far, one set per mesh object: meshes never change, so a mesh
// shared by many renderers is uploaded once. Buffers of meshes nobody holds any more are freed by sweep().
#include <memory>
#include <unordered_map>

#include "platform/render/gpu_mesh.h"
#include "platform/render/gpu_terrain.h"

namespace engine {

class Mesh;

class MeshCache {
public:
    // Any kind but a terrain.
    const GpuMesh& mesh(const std::shared_ptr<const Mesh>& mesh);
    const GpuTerrain& terrain(const std::shared_ptr<const Mesh>& terrain);
    void sweep();

private:
    template <class Gpu>
    struct Entry {
        std::weak_ptr<const Mesh> source;
        std::unique_ptr<Gpu> gpu;
    };
    template <class Gpu, class Build>
    static const Gpu& find(std::unordered_map<const Mesh*, Entry<Gpu>>& entries, const std::shared_ptr<const Mesh>& mesh,
                           Build build);

    std::unordered_map<const Mesh*, Entry<GpuMesh>> meshes_;
    std::unordered_map<const Mesh*, Entry<GpuTerrain>> terrains_;
};

}  // namespace engine
