/*
 * Converts between reference and screen pixels, deriving the scale afresh from the area on each
 * call, so rectFor and toScreen agree only for areas of the same size.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine_error.h"
#include "platform/engine/entity.h"
#include "platform/engine/entity_paths.h"

namespace engine {

float Canvas::scaleFor(Vec2 area) const {
    // Negating the test also rejects NaN, which a check for <= 0 would let through.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0))
        throw EngineError("the Canvas on '" + EntityPaths::pathOf(entity()) + "' has reference resolution " +
                          std::to_string(referenceResolution.x) + "x" + std::to_string(referenceResolution.y) +
                          "; both sides must be positive");
    return std::min(area.x / referenceResolution.x, area.y / referenceResolution.y);
}

Rect Canvas::rectFor(Vec2 area) const {
    float scale = scaleFor(area);
    // With the default reference, a 1200x540 area has scale 0.5 and gives a 2400x1080 canvas.
    return {0, 0, area.x / scale, area.y / scale};
}

Rect Canvas::toScreen(const Rect& canvasRect, const Rect& area) const {
    float scale = scaleFor({area.width, area.height});
    // The top edge becomes the corner as y flips: at scale 0.5 in a 540 high area, yMax 1080 lands
    // on area.y.
    return {area.x + canvasRect.x * scale, area.yMax() - canvasRect.yMax() * scale, canvasRect.width * scale,
            canvasRect.height * scale};
}

}  // namespace engine
