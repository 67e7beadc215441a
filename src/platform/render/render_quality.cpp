#include "platform/render/render_quality.h"

#include <algorithm>

namespace engine {

namespace {
// The nearest shadows the level above the lowest draws reach this far at its lowest.
constexpr float kNearestShadows = 12;
float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

RenderQuality RenderQuality::forLevel(int level, int levelCount) {
    if (levelCount <= 1) return high();
    float t = static_cast<float>(std::clamp(level, 0, levelCount - 1)) / static_cast<float>(levelCount - 1);
    RenderQuality from = low(), to = high();
    return {t > 0 ? to.resolutionScale : from.resolutionScale, lerp(from.particleShare, to.particleShare, t),
            lerp(from.drawDistance, to.drawDistance, t), lerp(from.terrainDetail, to.terrainDetail, t),
            t > 0 ? lerp(kNearestShadows, to.shadowRange, t) : from.shadowRange};
}

}  // namespace engine
