#pragma once
// Spins a wheel model at a steady rate, after the frame's other movement, about its weighted local axes.
#include "platform/engine/scene_script.h"

namespace game {

class TyreSpin : public engine::SceneScript {
public:
    float speed = 50;  // degrees per second per unit of axis weight
    float x = 0, y = 0, z = 0;

    void onLateUpdate() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
