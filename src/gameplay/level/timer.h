#pragma once
// The level countdown: whole ticks of a repeating scheduled call on game time, the remaining time shown in
// a label (minutes and seconds, or hours too on checkpoint courses), a hurry warning while 650 to 700 s
// remain, and a failed level when the time is up.
#include <string>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/text.h"

namespace game {

class Timer : public engine::SceneScript {
public:
    static inline engine::Ref<Timer> Instance;

    float MaxTime = 0;
    float CurrentTime = 0;
    float CurrentTimeSeconds = 0;
    float Interval = 1;
    std::string formatedTime;
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::Entity> HurryText;
    bool isHurry = false;
    bool isRunning = false;
    bool isCheckPointFormat = false;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void describe(engine::Inspector& in) override;

    void StartTimer(float startTime);
    void StopTimer();
    void PauseTimer();
    void ResumeTimer();
    void ResetTimer();
    void TimeOver();
    void HideHurry();
    void InitHuury();
    void TimerTickMS();

    // The remaining time as the label shows it; also raises or lowers the hurry warning.
    std::string GetTImeValueFormated();

private:
    void repeatTicks();
    void hurryTest(float remaining);
};

}  // namespace game
