#pragma once
// The player's coins, shown in a corner of the main menu. A stored balance below zero is shown as none,
// with an error line, and left in the store as it is.
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/text.h"

namespace game {

class CoinsBalance : public engine::SceneScript {
public:
    engine::Ref<engine::Text> balance;

    void onStart() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
