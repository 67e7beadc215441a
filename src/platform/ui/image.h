#pragma once
// A coloured rectangle, textured with a named sprite when it has one, that can show only part of itself
// (a progress bar, a timer ring drawn as a bar): fillAmount of it, from the fill origin.
#include <string>
#include <utility>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/ui/rect.h"

namespace engine {

enum class FillMethod { None, Horizontal };
enum class FillOrigin { Left, Right };

class Image : public Component {
public:
    Image() = default;
    explicit Image(Color color_, std::string sprite_ = {}) : color(color_), sprite(std::move(sprite_)) {}

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; not a number is an error, since it would hide the bar for good.
    void setFillAmount(float amount);

    // The part of `rect` (screen pixels) that is drawn: all of it unless filled horizontally.
    Rect visibleRect(const Rect& rect) const;

    void summarize(nlohmann::json& summary) const override;

    Color color = Color::white();
    std::string sprite;  // empty: a plain coloured rectangle
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool raycastTarget = true;

private:
    float fillAmount_ = 1;
};

}  // namespace engine
