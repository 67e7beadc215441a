/*
 * Counts a level's time down by a repeating call that takes Interval off, rewrites the label and
 * then checks whether the level has failed. Formatting the time also drives the hurry warning, so
 * each call that formats it can show or hide that object. isRunning keeps a second repeating call
 * from being started beside the first.
 */
#include "gameplay/level/timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gameplay/level/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

namespace {

constexpr double kHurrySuppressedSeconds = 5;
constexpr double kHurryShownSeconds = 5;
constexpr float kHurryFrom = 650;  // exclusive
constexpr float kHurryTo = 700;    // inclusive

std::string twoDigits(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}

}  // namespace

void Timer::onCreate() { Instance = this; }

void Timer::onStart() {
    if (HurryText) HurryText->setActive(false);
    // Set while the text is hidden, this holds the warning back: hurryTest takes it as already
    // raised until InitHuury clears the flag, or sooner if a time above 700 is formatted.
    isHurry = true;
    invoke(&Timer::InitHuury, kHurrySuppressedSeconds);
}

void Timer::onUpdate() { CurrentTimeSeconds = CurrentTime; }

void Timer::describe(engine::Inspector& in) {
    in.readOnly("Instance", Instance);
    in.field("MaxTime", MaxTime);
    in.field("CurrentTime", CurrentTime);
    in.field("CurrentTimeSeconds", CurrentTimeSeconds);
    in.field("Interval", Interval);
    in.field("formatedTime", formatedTime);
    in.field("TimerText", TimerText);
    in.field("HurryText", HurryText);
    in.field("isHurry", isHurry);
    in.field("isRunning", isRunning);
    in.field("isCheckPointFormat", isCheckPointFormat);
    in.op("StartTimer", &Timer::StartTimer);
    in.op("StopTimer", &Timer::StopTimer);
    in.op("PauseTimer", &Timer::PauseTimer);
    in.op("ResumeTimer", &Timer::ResumeTimer);
    in.op("ResetTimer", &Timer::ResetTimer);
    in.op("TimeOver", &Timer::TimeOver);
    in.op("HideHurry", &Timer::HideHurry);
    in.op("InitHuury", &Timer::InitHuury);
    in.op("TimerTickMS", &Timer::TimerTickMS);
    in.op("GetTImeValueFormated", &Timer::GetTImeValueFormated);
}

void Timer::StartTimer(float startTime) {
    // Without this a restart would leave two repeating calls, each taking Interval off.
    if (isRunning) cancelInvoke(&Timer::TimerTickMS);
    repeatTicks();
    isRunning = true;
    CurrentTime = startTime;
    TimerText->text = GetTImeValueFormated();
}

void Timer::StopTimer() {
    if (!isRunning) return;
    isRunning = false;
    cancelInvoke(&Timer::TimerTickMS);
}

void Timer::PauseTimer() { StopTimer(); }

void Timer::ResumeTimer() {
    if (isRunning) return;
    repeatTicks();
    isRunning = true;
}

// Changes the number alone; a running countdown next shows MaxTime less one Interval.
void Timer::ResetTimer() { CurrentTime = MaxTime; }

void Timer::TimeOver() {
    // A start of 2.5 with an Interval of 1 goes 1.5, 0.5, -0.5, so the level fails on the third
    // tick.
    if (CurrentTime > 0) return;
    log().info("Time's Up . . . . .. . . . .  .");
    cancelInvoke(&Timer::TimerTickMS);
    GameController::Instance->levelFailed();
}

void Timer::HideHurry() {
    if (HurryText) HurryText->setActive(false);
    isHurry = false;
}

void Timer::InitHuury() { isHurry = false; }

void Timer::TimerTickMS() {
    CurrentTime -= Interval;
    formatedTime = GetTImeValueFormated();
    // This second formatting in the tick raises no second warning, since the first has already set
    // isHurry.
    if (TimerText) TimerText->text = GetTImeValueFormated();
    else log().error("Timer Text Missing!!!");
    TimeOver();
}

std::string Timer::GetTImeValueFormated() {
    // Whole milliseconds first, as a time span holds them, then each part truncated. The label never shows
    // a negative time: the tick that goes below zero is the one that ends the level.
    const long long ms = std::max(0LL, std::llround(static_cast<double>(CurrentTime) * 1000));
    // 3725.5 s is 3725500 ms, which gives 1, 2 and 5: "01:02:05" with hours, "02:05" without them.
    // Hours wrap at 24.
    const long long hours = ms / 3600000 % 24, minutes = ms / 60000 % 60, seconds = ms / 1000 % 60;
    std::string text = isCheckPointFormat ? twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds)
                                          : twoDigits(minutes) + ":" + twoDigits(seconds);
    hurryTest(CurrentTime);
    return text;
}

// The first tick comes a whole Interval later, so resuming does not carry over the part of a tick
// that ran before the pause.
void Timer::repeatTicks() { invokeRepeating(&Timer::TimerTickMS, Interval, Interval); }

void Timer::hurryTest(float remaining) {
    if (remaining > kHurryFrom && remaining <= kHurryTo) {
        // HideHurry clears the flag after 5 s, so while the time is still in range the next tick
        // shows the text again.
        if (isHurry) return;
        isHurry = true;
        if (HurryText) HurryText->setActive(true);
        invoke(&Timer::HideHurry, kHurryShownSeconds);
    } else if (remaining > kHurryTo && isHurry) {
        // Reached when the remaining time is raised back above 700, which takes the warning down
        // without waiting for the 5 s.
        HideHurry();
    }
}

}  // namespace game
