/*
 * Converts between screen pixels and a canvas's reference pixels, with one scale factor for both
 * axes that the other two methods take from scaleFor().
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine_error.h"
#include "platform/engine/entity.h"
#include "platform/engine/entity_paths.h"

namespace engine {

float Canvas::scaleFor(Vec2 screen) const {
    // The negated test also catches NaN sides.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0))
        throw EngineError("the Canvas on '" + EntityPaths::pathOf(entity()) + "' has reference resolution " +
                          std::to_string(referenceResolution.x) + "x" + std::to_string(referenceResolution.y) +
                          "; both sides must be positive");
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

Rect Canvas::rectFor(Vec2 screen) const {
    float scale = scaleFor(screen);
    // On a 2560x1080 screen with a 1920x1080 reference the scale is 1, so the canvas becomes
    // 2560x1080.
    return {0, 0, screen.x / scale, screen.y / scale};
}

Rect Canvas::toScreen(const Rect& canvasRect, Vec2 screen) const {
    float scale = scaleFor(screen);
    // The top edge, yMax, becomes the screen y because the axis flips.
    return {canvasRect.x * scale, screen.y - canvasRect.yMax() * scale, canvasRect.width * scale,
            canvasRect.height * scale};
}

}  // namespace engine
