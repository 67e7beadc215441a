/*
 * Reads two stored choices when the scene starts and applies them to the scene's render settings
 * and to two effect entities. The environment choice picks the sky and the weather choice then
 * switches effects and fog and may recolour that sky. Both steps meet in the scene's skybox
 * pointer, which the first sets and the second changes through sky().
 */
#include "gameplay/weather/weather_settings.h"

#include <string>

#include "frame/pref_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_error.h"
#include "platform/engine/inspector.h"
#include "platform/engine/scene.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/material_codec.h"
#include "platform/render/render_settings.h"

namespace game {

void WeatherSettings::onStart() {
    RainingParticles->setActive(false);
    Duststrom->setActive(false);
    auto& prefs = engine().services().get<engine::PrefsStore>();
    // The sky has to come first: the weather colours whatever sky the scene holds, and a sky set
    // afterwards would replace the coloured one.
    SkyBox(static_cast<int>(PrefKeys::EnvironmentType.get(prefs)));
    SetTheWeather(static_cast<int>(PrefKeys::WeatherType.get(prefs)));
}

// The scene gets its own copy of the world's sky: the weather colours it for this scene only, and the next
// scene starts again from the world's own sky.
void WeatherSettings::SkyBox(int i) {
    // An empty entry leaves the scene without a sky; weathers 0 to 2 then throw from sky(), while
    // other values never ask for it.
    const std::shared_ptr<engine::Material>& world = skybox[i];
    scene().skybox = world ? std::make_shared<engine::Material>(*world) : nullptr;
}

void WeatherSettings::SetTheWeather(int Weatherval) {
    log().info(std::to_string(Weatherval));
    switch (Weatherval) {
        case 0:
            // Each case sets both effects and the fog flag, so none of the three depends on the
            // weather before it.
            RainingParticles->setActive(false);
            scene().fog = false;
            Duststrom->setActive(true);
            log().info(sky().name());
            sky().setColor(engine::Material::kTint, kClearTint);
            break;
        case 1:
            log().info("Weather val");
            RainingParticles->setActive(true);
            scene().fog = false;
            Duststrom->setActive(false);
            sky().setColor(engine::Material::kTint, kDarkSky);
            break;
        case 2:
            RainingParticles->setActive(false);
            scene().fog = true;
            Duststrom->setActive(false);
            sky().setColor(engine::Material::kMainColor, kDarkSky);
            break;
        // Any other stored value gives fog alone and leaves the sky's colours as they are.
        default:
            RainingParticles->setActive(false);
            scene().fog = true;
            Duststrom->setActive(false);
            break;
    }
}

engine::RenderSettings& WeatherSettings::scene() const { return entity().scene().settings<engine::RenderSettings>(); }

engine::Material& WeatherSettings::sky() const {
    const std::shared_ptr<engine::Material>& material = scene().skybox;
    if (!material) throw engine::EngineError("WeatherSettings: the scene has no sky material");
    return *material;
}

void WeatherSettings::describe(engine::Inspector& in) {
    in.field("RainingParticles", RainingParticles);
    in.field("Duststrom", Duststrom);
    in.readOnly("skybox", skybox);
}

}  // namespace game
