// The countdown: whole ticks on game time, the two display forms, the hurry window, and the time-over
// that fails the level.
#include "gameplay_fixture.h"

using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

class TimerTest : public GameplayFixture {
protected:
    // Both helpers ask the HUD what is on screen, not the timer's own fields, so the tests check
    // what the player would see.
    bool failed() { return active("HUD/FailedScreen"); }
    bool hurry() { return active("HUD/Hurry"); }
};

TEST_F(TimerTest, NinetySecondsCountDownInWholeTicksAndFailTheLevelOnTheTickThatReachesZero) {
    play();
    takeOver();  // the first level's 90 s start as the player can first drive
    EXPECT_EQ(timerText(), "01:30");
    advance(1);
    EXPECT_EQ(timerText(), "01:29");
    advance(88);
    EXPECT_EQ(timerText(), "00:01");
    // Stops one frame short of the ninetieth second, so that the single frame further down is the
    // one that carries the last tick.
    advance(1 - kDt);
    EXPECT_FALSE(failed());
    // Marks the end of the log so far, so that the message has to come from the final frame.
    const std::size_t before = logged.size();
    frames(1);
    EXPECT_EQ(timerText(), "00:00");
    EXPECT_TRUE(failed());
    EXPECT_EQ(timeScale(), 0.01);
    EXPECT_THAT(infoSince(before), Contains("Time's Up . . . . .. . . . .  ."));
    EXPECT_TRUE(timer().isRunning) << "time-over leaves the flag set";
    timer().ResumeTimer();
    const float left = timer().CurrentTime;
    advance(0.1);  // ten ticks' worth of real time at the result screen's scale, had any been left
    advance(10);
    EXPECT_EQ(timer().CurrentTime, left) << "no tick runs after time-over, even when resumed";
}

// A level of no time does not fail as it starts: the first tick is still a full second away.
TEST_F(TimerTest, ZeroSecondsShowZeroAndFailOnTheFirstTick) {
    // Set before play(), which starts the level that reads it.
    levelTime = 0;
    play();
    takeOver();
    EXPECT_EQ(timerText(), "00:00");
    advance(1 - kDt);
    EXPECT_FALSE(failed());
    frames(1);
    EXPECT_TRUE(failed());
    EXPECT_EQ(timerText(), "00:00") << "the label never shows a time below zero";
}

TEST_F(TimerTest, TheTwoFormsDropDaysAndRoundToTheMillisecondThenTruncate) {
    play();
    struct Case {
        bool checkpointFormat;
        float seconds;
        const char* shown;
    };
    // 59.9996 s rounds to 60.000 and shows a minute, while 59.9 s stays 59.900 and is cut to 59.
    // 90061 s is a day, an hour, a minute and a second, and the day is dropped; the short form
    // drops hours too, so 3725 s shows 02:05.
    const Case cases[] = {
        {true, 3725, "01:02:05"},   {false, 3725, "02:05"},    {false, 59.9996f, "01:00"},
        {false, 59.9f, "00:59"},    {true, 90061, "01:01:01"}, {false, 600, "10:00"},
        {true, 0.4f, "00:00:00"},   {false, -3, "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The format has to be set first, because StartTimer writes the label at once.
        timer().isCheckPointFormat = c.checkpointFormat;
        timer().StartTimer(c.seconds);
        EXPECT_EQ(timerText(), c.shown);
    }
}

TEST_F(TimerTest, TheHurryWarningShowsOnlyInsideItsWindowAndNotInTheScenesFirstFiveSeconds) {
    play();
    timer().StartTimer(700);
    EXPECT_FALSE(hurry()) << "held back in the scene's first five seconds";
    advance(5);
    timer().StartTimer(700);
    EXPECT_TRUE(hurry());
    // Starting outside the window takes down a warning already on screen without waiting for a
    // tick. The window reaches from just above 650 s up to and including 700 s.
    timer().StartTimer(701);
    EXPECT_FALSE(hurry());
    EXPECT_FALSE(timer().isHurry);
    timer().StartTimer(650);
    advance(10);
    EXPECT_FALSE(hurry()) << "650 s and less never warn";
}

TEST_F(TimerTest, InsideTheWindowEachHideIsFollowedByAShowUntilTheTimeLeavesIt) {
    play();
    advance(5);
    // Shows fall at 662, 657 and 652 s, and each is hidden five seconds later. At 657 and 652 s
    // the hide is answered by a new show, but at 647 s the time has left the window.
    timer().StartTimer(662);
    EXPECT_TRUE(hurry());
    // Each hide falls on a tick, which raises the warning again at once while the time is still inside.
    for (int second = 1; second <= 12; ++second) {
        advance(1);
        EXPECT_EQ(hurry(), true) << second;
    }
    EXPECT_EQ(timer().CurrentTime, 650);
    advance(3);
    EXPECT_FALSE(hurry()) << "the last hide, five seconds after the last show (at 652 s), takes it down";
    advance(20);
    EXPECT_FALSE(hurry());
}

// Had each start left its own repeat running, ten seconds would have taken off thirty, down to
// 270.
TEST_F(TimerTest, RestartingWhileRunningKeepsOneTickRepeat) {
    play();
    timer().StartTimer(300);
    timer().StartTimer(300);
    timer().StartTimer(300);
    advance(10);
    EXPECT_EQ(timer().CurrentTime, 290);
}

TEST_F(TimerTest, StopAndResumeHoldTheRemainingTimeAndResetRestoresTheMaximum) {
    play();
    takeOver();
    advance(10);
    timer().StopTimer();
    advance(20);
    EXPECT_EQ(timer().CurrentTime, 80);
    EXPECT_FALSE(timer().isRunning);
    timer().ResumeTimer();
    // The second resume must add nothing: two repeats would count five seconds twice and leave 70.
    timer().ResumeTimer();
    advance(5);
    EXPECT_EQ(timer().CurrentTime, 75) << "one repeat, from where it stopped";
    // ResetTimer copies MaxTime into the remaining time but leaves the label alone, so it still
    // shows the 75 s of the last tick.
    timer().MaxTime = 42;
    timer().ResetTimer();
    EXPECT_EQ(timer().CurrentTime, 42);
    EXPECT_EQ(timerText(), "01:15") << "the label waits for the next tick";
}

TEST_F(TimerTest, WithoutItsLabelEachTickIsLoggedAndTheCountdownGoesOn) {
    play();
    takeOver();
    // Removed only once the countdown runs, so that the three ticks after it give exactly three
    // errors.
    timer().TimerText = nullptr;
    advance(3);
    EXPECT_THAT(errors(), ElementsAre("Timer Text Missing!!!", "Timer Text Missing!!!", "Timer Text Missing!!!"));
    EXPECT_EQ(timer().CurrentTime, 87);
    EXPECT_EQ(timer().formatedTime, "01:27");
}

}  // namespace
