/*
 * Guards the renderer's material list and reports its first entry. Changes go through
 * setMaterials(), which refuses null entries, so material() and summarize() need only test for an
 * empty list.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/engine/json_codec.h"

namespace engine {

void MeshRenderer::setMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // Checked in full before materials_ is touched, so a refused list leaves the old one in place.
    // An empty list passes.
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (!materials[i])
            throw EngineError("MeshRenderer on '" + entity().name() + "': material " + std::to_string(i) +
                              " of the list is empty");
    materials_ = std::move(materials);
}

Material& MeshRenderer::material() const {
    if (materials_.empty()) throw EngineError("MeshRenderer on '" + entity().name() + "' has no material");
    return *materials_.front();
}

// A null material is refused as material 0.
void MeshRenderer::setMaterial(std::shared_ptr<Material> material) { setMaterials({std::move(material)}); }

void MeshRenderer::summarize(nlohmann::json& summary) const {
    if (materials_.empty()) {
        summary["material"] = nullptr;
        return;
    }
    const Material& first = *materials_.front();
    json colors = json::object();
    for (const auto& [property, color] : first.colors()) colors[property] = JsonCodec<Color>::toJson(color);
    summary["material"] = {{"name", first.name()}, {"colors", colors}};
}

}  // namespace engine
