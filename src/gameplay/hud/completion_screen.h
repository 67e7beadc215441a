#pragma once
// The figures of the completion screen, filled in each time it shows: this run's time, the best time of
// the level with a badge when this run set it, the coins the level paid and the balance.
#include <string>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/text.h"

namespace game {

class CompletionScreen : public engine::SceneScript {
public:
    engine::Ref<engine::Text> runTimeText;
    engine::Ref<engine::Text> bestTimeText;
    engine::Ref<engine::Entity> newBestBadge;
    engine::Ref<engine::Text> coinsText;

    // "1:23.45" (minutes, seconds and hundredths); "--" for a time not taken (below 0).
    static std::string formatRunTime(int ms);

    void onEnable() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
