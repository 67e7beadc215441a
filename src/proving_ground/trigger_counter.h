#pragma once
// Counts what its entity's trigger events say: each enter and each exit, and who came last. The proving
// ground puts one on its gate and one on the car, so that a drive through the gate can be checked from
// both sides.
#include <string>

#include "platform/engine/scene_script.h"

namespace game {

class TriggerCounter : public engine::SceneScript {
public:
    int enters = 0;
    int exits = 0;
    std::string lastOther;  // the name of the entity of the last event, "" before any

    void onTriggerEnter(const engine::TriggerEvent& event) override;
    void onTriggerExit(const engine::TriggerEvent& event) override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
