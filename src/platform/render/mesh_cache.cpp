/*
 * Finds a mesh's GPU buffers by the mesh's address and builds them on first use. mesh() and
 * terrain() share one lookup and differ in the map and the builder they hand it.
 */
#include "platform/render/mesh_cache.h"

#include "platform/render/mesh.h"

namespace engine {

template <class Gpu, class Build>
const Gpu& MeshCache::find(std::unordered_map<const Mesh*, Entry<Gpu>>& entries, const std::shared_ptr<const Mesh>& mesh,
                           Build build) {
    // A new address gets an empty entry. If build() throws, gpu stays null and the next call
    // builds again.
    Entry<Gpu>& entry = entries[mesh.get()];
    // A new mesh may have taken the address of one freed since the last sweep.
    if (!entry.gpu || entry.source.lock() != mesh) entry = {mesh, build()};
    // The buffers live on the heap, so a rehash of the map leaves this reference valid.
    return *entry.gpu;
}

const GpuMesh& MeshCache::mesh(const std::shared_ptr<const Mesh>& mesh) {
    return find(meshes_, mesh, [&] {
        MeshGeometry geometry = MeshGeometry::build(*mesh);
        return std::make_unique<GpuMesh>(geometry.vertices, geometry.indices);
    });
}

const GpuTerrain& MeshCache::terrain(const std::shared_ptr<const Mesh>& terrain) {
    return find(terrains_, terrain, [&] { return std::make_unique<GpuTerrain>(TerrainChunks(*terrain)); });
}

void MeshCache::sweep() {
    std::erase_if(meshes_, [](const auto& entry) { return entry.second.source.expired(); });
    std::erase_if(terrains_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace engine
