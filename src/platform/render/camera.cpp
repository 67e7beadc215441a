/*
 * Checks a camera's numbers before keeping them; the viewport alone is also clamped.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/value_check.h"

namespace engine {

void Camera::setFieldOfView(float degrees) {
    // NaN fails both comparisons and infinity the second, so no separate isfinite test is needed.
    checkValue(*this, degrees > 0 && degrees < 180, "the field of view must be between 0 and 180 degrees", degrees);
    fieldOfView_ = degrees;
}

void Camera::setNearClip(float distance) {
    checkValue(*this, std::isfinite(distance) && distance > 0, "the near clip distance must be above 0", distance);
    nearClip_ = distance;
}

void Camera::setFarClip(float distance) {
    checkValue(*this, std::isfinite(distance) && distance > 0, "the far clip distance must be above 0", distance);
    farClip_ = distance;
}

void Camera::setDepth(float depth) {
    checkValue(*this, std::isfinite(depth), "the depth must be a finite number", depth);
    depth_ = depth;
}

void Camera::setViewport(ViewportRect rect) {
    // Only NaN is refused, because std::clamp would let it through; infinities end up at the
    // limits.
    for (float value : {rect.x, rect.y, rect.width, rect.height})
        checkValue(*this, !std::isnan(value), "the viewport must be numbers in 0..1", value);
    rect.x = std::clamp(rect.x, 0.0f, 1.0f);
    rect.y = std::clamp(rect.y, 0.0f, 1.0f);
    // Needs x already clamped: x 0.75 with width 0.5 leaves 0.25.
    rect.width = std::clamp(rect.width, 0.0f, 1 - rect.x);
    rect.height = std::clamp(rect.height, 0.0f, 1 - rect.y);
    viewport_ = rect;
}

}  // namespace engine
