#pragma once
// The player's coins, shown in a corner of the main menu as the whole game reads them.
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
