#pragma once
// Flashes a vehicle's two siren lights while the siren is on: both together, on and off for 0.2 s each,
// the first change 0.2 s after the siren starts. A light is on when its emission shows its own colour.
// The materials are shared, so every renderer that uses them flashes along. It keeps no on/off flag of
// its own: the game controller does.
#include <memory>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/engine/scene_script.h"
#include "platform/render/material.h"

namespace game {

class PoliceSiren : public engine::SceneScript {
public:
    static constexpr double kHalfPeriod = 0.2;

    std::vector<std::shared_ptr<engine::Material>> siren;  // the first two are driven

    void onStart() override;
    void describe(engine::Inspector& in) override;

    void PlaySiren();
    void StopSiren();

private:
    engine::Routine sirenLight();
    void setLights(bool on);
};

}  // namespace game
