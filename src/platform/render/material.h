#pragma once
// How a surface looks: named colour properties ("_Color", "_EmissionColor", "_Tint"...) and an optional
// texture. Materials are shared: a change shows on every renderer that uses the same one, and a renderer
// that wants its own copy makes one with std::make_shared<Material>(*shared).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/color.h"

namespace engine {

class Material {
public:
    static constexpr std::string_view kMainColor = "_Color";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kTint = "_Tint";
    // A sky's: the haze at its horizon, and its sun (the alpha the sun's strength).
    static constexpr std::string_view kHazeColor = "_HazeColor";
    static constexpr std::string_view kSunColor = "_SunColor";

    explicit Material(std::string name);

    const std::string& name() const { return name_; }

    bool hasColor(std::string_view property) const { return colors_.contains(property); }
    // Raises an EngineError naming the material and the property when the material has no such colour.
    Color getColor(std::string_view property) const;
    void setColor(std::string_view property, Color color);
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

    // The texture or sprite drawn on the surface, by asset name.
    const std::optional<std::string>& texture() const { return texture_; }
    void setTexture(std::optional<std::string> texture) { texture_ = std::move(texture); }

private:
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::optional<std::string> texture_;
};

}  // namespace engine
