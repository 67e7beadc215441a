/*
 * Builds ground materials and recognises them, by one colour property per ground layer.
 */
#include "platform/render/ground_palette.h"

#include <algorithm>

namespace engine {

namespace {
// Indexed by GroundLayer, so the order must match the enum's.
constexpr std::array<std::string_view, kGroundLayers> kProperties{"_Grass", "_Dirt", "_Mud",  "_Rock",
                                                                  "_Sand",  "_Snow", "_Road", "_Track"};
}  // namespace

std::string_view GroundPalette::property(GroundLayer layer) { return kProperties[static_cast<std::size_t>(layer)]; }

std::shared_ptr<Material> GroundPalette::material(std::string name, const Colors& colors) {
    auto material = std::make_shared<Material>(std::move(name));
    material->setColor(Material::kMainColor, Color::white());
    // Colours go by layer number: colors[4] becomes "_Sand".
    for (std::size_t i = 0; i < colors.size(); ++i) material->setColor(kProperties[i], colors[i]);
    return material;
}

// One missing layer colour is enough to say no; how the material was made does not matter.
bool GroundPalette::isGround(const Material& material) {
    return std::all_of(kProperties.begin(), kProperties.end(), [&](std::string_view p) { return material.hasColor(p); });
}

}  // namespace engine
