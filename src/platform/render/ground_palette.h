#pragma once
// A ground material: one colour property per ground layer ("_Grass", "_Dirt", "_Mud", "_Rock", "_Sand",
// "_Snow", "_Road", "_Track"). A terrain with ground mixes drawn with such a material gets the renderer's
// noise-made surface textures, each layer's tinted by its colour; with any other material it shows its
// vertex colours as before. Switching the material re-dresses the ground (summer, winter, desert).
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/color.h"
#include "platform/render/ground_mix.h"
#include "platform/render/material.h"

namespace engine {

class GroundPalette {
public:
    using Colors = std::array<Color, kGroundLayers>;

    static std::string_view property(GroundLayer layer);
    // A material holding a colour for every layer, and white as its main colour.
    static std::shared_ptr<Material> material(std::string name, const Colors& colors);
    // Whether `material` holds a colour for every layer.
    static bool isGround(const Material& material);
};

}  // namespace engine
