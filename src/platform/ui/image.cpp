/*
 * Keeps an image's fill share within 0..1 and cuts its rectangle down to that share for drawing.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/engine_error.h"
#include "platform/engine/entity.h"
#include "platform/engine/entity_paths.h"
#include "platform/engine/json_codec.h"

namespace engine {

void Image::setFillAmount(float amount) {
    // Checked before the clamp, which would let NaN through; infinities simply end at 0 or 1.
    if (std::isnan(amount))
        throw EngineError("the Image on '" + EntityPaths::pathOf(entity()) + "' was given a fill amount that is not a number");
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::visibleRect(const Rect& rect) const {
    if (fillMethod == FillMethod::None) return rect;
    Rect out = rect;
    out.width = rect.width * fillAmount_;
    // Keeps the right edge fixed: x 100, width 200 and fill 0.25 give width 50 at x 250.
    if (fillOrigin == FillOrigin::Right) out.x = rect.xMax() - out.width;
    return out;
}

void Image::summarize(nlohmann::json& summary) const {
    summary["fill"] = fillAmount_;
    summary["color"] = JsonCodec<Color>::toJson(color);
    summary["sprite"] = sprite;
}

}  // namespace engine
