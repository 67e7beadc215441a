#pragma once
// A line or block of text drawn in its entity's rectangle. The font size is in reference pixels, so it
// scales with the canvas.
#include <string>
#include <utility>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Component {
public:
    Text() = default;
    explicit Text(std::string text_, float fontSize_ = 32, Color color_ = Color::white())
        : text(std::move(text_)), fontSize(fontSize_), color(color_) {}

    void summarize(nlohmann::json& summary) const override;

    std::string text;
    float fontSize = 32;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::MiddleCenter;
    // Whether the text catches the pointer (and so hides what lies under it).
    bool raycastTarget = true;
};

}  // namespace engine
