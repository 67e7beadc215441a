#pragma once
// Answers the garage's ButtonClick message with the game's button sound, which the "Sound" setting mutes.
#include "platform/engine/scene_script.h"

namespace game {

class GarageClickSound : public engine::SceneScript {
public:
    void describe(engine::Inspector& in) override;
    void ButtonClick();
};

}  // namespace game
