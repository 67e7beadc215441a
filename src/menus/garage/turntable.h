#pragma once
// Turns its entity slowly about the vertical, as a showroom stand turns the vehicle on it.
#include "platform/engine/scene_script.h"

namespace game {

class Turntable : public engine::SceneScript {
public:
    float degreesPerSecond = 0;

    void onUpdate() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
