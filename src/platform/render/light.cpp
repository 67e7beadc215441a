/*
 * Runs a light's new intensity or range through checkValue before storing it: NaN and infinity
 * fail both tests, and 0 passes for intensity but not for range.
 */
#include "platform/render/light.h"

#include <cmath>

#include "platform/engine/value_check.h"

namespace engine {

void Light::setIntensity(float intensity) {
    checkValue(*this, std::isfinite(intensity) && intensity >= 0, "the intensity must be 0 or more", intensity);
    intensity_ = intensity;
}

void Light::setRange(float range) {
    checkValue(*this, std::isfinite(range) && range > 0, "the range must be above 0", range);
    range_ = range;
}

}  // namespace engine
