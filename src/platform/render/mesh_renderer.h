#pragma once
// Draws a mesh at its entity with a list of materials (one per part of the mesh; most meshes have one).
// The materials are shared: changing one shows on every renderer that holds it.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    // Every entry must be a material; an empty one raises an EngineError naming the entity and the slot.
    void setMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material; raises an EngineError naming the entity when there is none.
    Material& material() const;
    // Makes `material` the only one.
    void setMaterial(std::shared_ptr<Material> material);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool cast) { castShadows_ = cast; }

    void summarize(nlohmann::json& summary) const override;

private:
    std::shared_ptr<const Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    bool enabled_ = true;
    bool castShadows_ = true;
};

}  // namespace engine
