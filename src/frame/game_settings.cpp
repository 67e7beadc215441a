#include "frame/game_settings.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void GameSettings::onCreate() {
    // No check for an earlier one: a newer copy takes over, and the older one stays alive unread.
    Instance = this;
    engine().dontDestroyOnLoad(entity());
}

void GameSettings::describe(engine::Inspector& in) {
    in.readOnly("Instance", Instance);
    in.field("pausedTimeScale", pausedTimeScale);
    in.field("resumedTimeScale", resumedTimeScale);
    in.field("gamePlaySceneName", gamePlaySceneName);
    in.field("homeSceneName", homeSceneName);
    in.field("loadingSceneName", loadingSceneName);
    in.field("garageSceneName", garageSceneName);
}

}  // namespace game
