#include "platform/render/render_quality.h"

#include <algorithm>

namespace engine {

namespace {
// The nearest and coarsest shadows a level above the lowest draws, towards the lowest of them.
constexpr float kNearestShadows = 14;
constexpr int kCoarsestShadows = 512;
float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

RenderQuality RenderQuality::forLevel(int level, int levelCount) {
    if (levelCount <= 1) return high();
    float t = static_cast<float>(std::clamp(level, 0, levelCount - 1)) / static_cast<float>(levelCount - 1);
    RenderQuality from = low(), to = high();
    return {t > 0 ? to.resolutionScale : from.resolutionScale, lerp(from.particleShare, to.particleShare, t),
            lerp(from.drawDistance, to.drawDistance, t), lerp(from.terrainDetail, to.terrainDetail, t),
            t > 0 ? lerp(kNearestShadows, to.shadowRange, t) : from.shadowRange,
            t >= 1 ? to.shadowMapSize : t > 0 ? kCoarsestShadows : from.shadowMapSize};
}

}  // namespace engine
