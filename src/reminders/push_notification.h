#pragma once
// Brings the player back: every time the app goes to the background or returns, two reminders are
// scheduled, one for a day later and one for two days later; every launch cancels what is still pending.
#include <string>

#include "platform/engine/scene_script.h"

namespace game {

class PushNotification : public engine::SceneScript {
public:
    void onStart() override;
    void onAppPause(bool paused) override;
    void describe(engine::Inspector& in) override;

    void ScheduleNormalNotif(int secondsDelay, std::string title, std::string body);
};

}  // namespace game
