#pragma once
// The light of a weather: while its effect is shown, the scene's ambient light is tinted and the sun
// dimmed (rain under dark clouds, the brown gloom of a dust storm); hidden again, both are as they were.
#include "platform/engine/color.h"
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class WeatherLight : public engine::SceneScript {
public:
    engine::Ref<engine::Entity> sun;             // carries the world's directional light
    engine::Color ambient = engine::Color::white();  // multiplies the ambient light
    float sunStrength = 1;                       // multiplies the sun's intensity

    void onEnable() override;
    void onDisable() override;
    void describe(engine::Inspector& in) override;

private:
    engine::Color ambientBefore_;
    float sunBefore_ = 1;
    bool applied_ = false;
};

}  // namespace game
