#pragma once
// Gives the scene the sky of the world being played and the weather the player chose, once, on its first
// frame: rain, the dust storm, the fog flag and the sky's colour. The sky materials of the list live for
// the whole run; the scene's sky is a copy of one, so a weather's colours never reach a later scene.
#include <memory>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"
#include "platform/render/material.h"

namespace engine {
struct RenderSettings;
}

namespace game {

class WeatherSettings : public engine::SceneScript {
public:
    static constexpr engine::Color kClearTint{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f};
    static constexpr engine::Color kDarkSky{77 / 255.0f, 77 / 255.0f, 77 / 255.0f, 128 / 255.0f};

    engine::Ref<engine::Entity> RainingParticles;
    engine::Ref<engine::Entity> Duststrom;
    // One per environment type: 0 the big environment, 1 the small racing track, 2 the terrain.
    engine::SceneList<std::shared_ptr<engine::Material>> skybox;

    void onStart() override;
    void describe(engine::Inspector& in) override;

private:
    void SkyBox(int i);
    void SetTheWeather(int Weatherval);
    engine::RenderSettings& scene() const;
    engine::Material& sky() const;
};

}  // namespace game
