#pragma once
// Counts gameplay scene starts and opens the rate-us dialog when the stored count reaches 3 (then starts
// counting again from 0), with game time slowed to a crawl behind it. Once the player has rated, the count
// lies above 3 and only grows, so the dialog never opens again.
#include "platform/engine/entity.h"
#include "platform/engine/entity_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class GamePlayRateUsHandler : public engine::SceneScript {
public:
    engine::EntityTemplate RateUsTemplate;
    engine::Ref<engine::Entity> Rateusdialogue;
    int gamepayrateuscount = 0;

    void onStart() override;
    void describe(engine::Inspector& in) override;

    void showRateUsDialog();
};

}  // namespace game
