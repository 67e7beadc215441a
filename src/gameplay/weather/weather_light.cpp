/*
 * Saves the scene's ambient light and the sun's intensity, multiplies both, and later writes the
 * saved values back. Restoring instead of dividing means that even a factor of zero can be undone.
 */
#include "gameplay/weather/weather_light.h"

#include "platform/engine/inspector.h"
#include "platform/engine/scene.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace game {

void WeatherLight::onEnable() {
    auto& scene = entity().scene().settings<engine::RenderSettings>();
    ambientBefore_ = scene.ambientLight;
    scene.ambientLight = {ambientBefore_.r * ambient.r, ambientBefore_.g * ambient.g, ambientBefore_.b * ambient.b,
                          ambientBefore_.a};
    // The sun is optional: without one, or without a Light on it, only the ambient light changes.
    if (auto* light = sun ? sun->getComponent<engine::Light>() : nullptr) {
        sunBefore_ = light->intensity();
        light->setIntensity(sunBefore_ * sunStrength);
    }
    applied_ = true;
}

void WeatherLight::onDisable() {
    // Nothing has been saved before the first onEnable, so there is nothing to restore.
    if (!applied_) return;
    applied_ = false;
    entity().scene().settings<engine::RenderSettings>().ambientLight = ambientBefore_;
    if (auto* light = sun ? sun->getComponent<engine::Light>() : nullptr) light->setIntensity(sunBefore_);
}

void WeatherLight::describe(engine::Inspector& in) {
    in.field("sun", sun);
    in.field("ambient", ambient);
    in.field("sunStrength", sunStrength);
}

}  // namespace game
