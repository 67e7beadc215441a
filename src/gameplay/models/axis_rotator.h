#pragma once
// Turns a prop about its own axes each frame: Axis degrees per second, scaled by smooth.
#include "platform/engine/scene_script.h"
#include "platform/engine/vec3.h"

namespace game {

class AxisRotator : public engine::SceneScript {
public:
    engine::Vec3 Axis{};
    float smooth = 1;

    void onUpdate() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
