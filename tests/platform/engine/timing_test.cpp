// Game time, real time and the time scale, as scheduled calls and routines see them.
#include <gmock/gmock.h>

#include <thread>

#include "engine_fixture.h"
#include "platform/engine/clock_hold.h"
#include "platform/engine/inspector.h"

using ::testing::ElementsAre;

namespace {

// Drives an engine by hand, one step or run of frames at a time, and checks which scheduled calls
// and routines have run and what the clock reads. The scripts here act on the scene only by
// writing a line when they run, so the list of lines shows both order and count. A test first sets
// the time scale and schedules calls or starts routines, then steps the engine, then compares.
// Stepping is what moves time on, so nothing comes due between two steps.
class Timed : public engine::SceneScript {
public:
    std::vector<std::string> heard;
    // The frame number goes into the line so that a test can tell in which frame the call came
    // due, not just that it did.
    void Tick() { heard.push_back("Tick@" + std::to_string(engine().clock().frame())); }
    void Tock() { heard.push_back("Tock"); }
    void Again() {
        heard.push_back("Again");
        // Scheduled again from inside the call itself: with no delay it must wait for the next
        // frame, or one frame would never end.
        invoke(&Timed::Again, 0);
    }
    void StopTicking() { cancelInvoke(&Timed::Tick); }

    engine::Routine waitScaled(double seconds) {
        // Written before the first wait, so it shows whether the routine began when it was started
        // or in a later frame.
        heard.push_back("begin");
        co_await engine::waitSeconds(seconds);
        heard.push_back("scaled done at real " + std::to_string(engine().clock().realTime()));
    }
    engine::Routine waitReal(double seconds) {
        co_await engine::waitRealSeconds(seconds);
        heard.push_back("real done at real " + std::to_string(engine().clock().realTime()));
    }
    // Has no end of its own: it runs until the script or the entity stops it, one line for each
    // time it is resumed.
    engine::Routine everyFrame() {
        for (;;) {
            heard.push_back("frame " + std::to_string(engine().clock().frame()));
            co_await engine::nextFrame();
        }
    }

    void describe(engine::Inspector& in) override {
        in.op("Tick", &Timed::Tick);
        in.op("Tock", &Timed::Tock);
    }
};

class Timing : public EngineFixture {
protected:
    // Made after the base fixture, whose engine it needs. The reference holds as long as entity T
    // does, so a test that destroys T must leave the script alone afterwards.
    Timed& script = engine.createEntity("T").addComponent<Timed>();
};

TEST_F(Timing, TheTimeScaleScalesGameDeltasButNotRealOnes) {
    engine.clock().setTimeScale(0.5);
    engine.step(0.1);
    EXPECT_DOUBLE_EQ(engine.clock().deltaTime(), 0.05);
    EXPECT_DOUBLE_EQ(engine.clock().realDeltaTime(), 0.1);
    engine.clock().setTimeScale(-3);
    EXPECT_EQ(engine.clock().timeScale(), 0) << "a negative scale would run time backwards";
}

TEST_F(Timing, APanelThatHoldsTheClockKeepsItCrawlingUntilTheLastHoldLetsGo) {
    auto panel = [&](const char* name, double scale) -> engine::Entity& {
        engine::Entity& e = engine.createEntity(name);
        // Inactive before the hold is added, so the hold has its own scale by the time the panel
        // is first shown.
        e.setActive(false);
        e.addComponent<engine::ClockHold>().timeScale = scale;
        return e;
    };
    engine::Entity& pause = panel("Pause", 0.001);
    engine::Entity& dialog = panel("Dialog", 0.01);
    pause.setActive(true);
    dialog.setActive(true);
    EXPECT_DOUBLE_EQ(engine.clock().timeScale(), 0.001) << "the slowest hold wins";
    dialog.setActive(false);
    // The 1 is kept while a hold is still on, and comes through once the pause screen has gone.
    engine.clock().setTimeScale(1);  // the dialog's answer sets time going again
    EXPECT_DOUBLE_EQ(engine.clock().timeScale(), 0.001) << "but the pause screen is still up";
    engine.step(1);
    EXPECT_DOUBLE_EQ(engine.clock().deltaTime(), 0.001);
    engine.destroy(pause);  // as it goes with its scene
    // Gives the destroyed panel one step to go and release its hold; the full delta is checked in
    // the step after.
    engine.step(0.1);
    EXPECT_DOUBLE_EQ(engine.clock().timeScale(), 1);
    engine.step(0.1);
    EXPECT_DOUBLE_EQ(engine.clock().deltaTime(), 0.1);
}

TEST_F(Timing, PhysicsStepsAreFixedOnGameTime) {
    struct Counter : engine::SceneScript {
        int steps = 0;
        double stepDelta = 0;
        void onPhysicsStep() override {
            ++steps;
            // Read inside a physics step, the delta is the fixed 0.02 s and not the frame's
            // sixtieth of a second.
            stepDelta = engine().clock().deltaTime();
        }
    };
    Counter& counter = engine.createEntity("C").addComponent<Counter>();
    frames(60);  // one second
    // 1 s of game time / 0.02 s a step = 50 steps.
    EXPECT_EQ(counter.steps, 50);
    EXPECT_DOUBLE_EQ(counter.stepDelta, 0.02);
    engine.clock().setTimeScale(0.01);
    frames(60);
    EXPECT_EQ(counter.steps, 50) << "a hundredth of a second of game time holds no whole step";
}

TEST_F(Timing, ASlowTimeScaleStretchesAOneSecondCallToAThousandSecondsOfRealTime) {
    engine.clock().setTimeScale(0.001);
    script.invoke(&Timed::Tock, 1.0);
    script.startRoutine("waitScaled", script.waitScaled(1.0));
    script.startRoutine("waitReal", script.waitReal(1.0));
    // 999 steps x 0.001 = 0.999 s of game time, just short of the call and the scaled wait, while
    // the real wait was over after the first second.
    for (int i = 0; i < 999; ++i) engine.step(1.0);
    EXPECT_THAT(script.heard, ElementsAre("begin", "real done at real 1.000000"));
    engine.step(1.0);
    engine.step(1.0);  // floating point: the thousandth second may land a hair short
    EXPECT_THAT(script.heard, ::testing::IsSupersetOf({"Tock"}));
    // Counted, not compared line by line, as the scaled routine writes the real second it ended in
    // and that may be either of the last two. The four are "begin", the real wait, Tock and the
    // scaled wait, so Tock ran once.
    EXPECT_EQ(script.heard.size(), 4u);
}

TEST_F(Timing, RepeatingCallsFireOnTheirPeriodUntilCancelledByOperation) {
    script.invokeRepeating(&Timed::Tick, 0.5, 1.0);
    script.invoke(&Timed::Tock, 10);
    // An eighth of a second is exact in binary, so the sums have no rounding. The calls are due at
    // 0.5, 1.5 and 2.5 s, which are frames 4, 12 and 20.
    for (int i = 0; i < 20; ++i) engine.step(0.125);  // 2.5 s
    EXPECT_THAT(script.heard, ElementsAre("Tick@4", "Tick@12", "Tick@20"));
    EXPECT_TRUE(script.isInvoking(&Timed::Tick));
    script.StopTicking();
    EXPECT_FALSE(script.isInvoking(&Timed::Tick));
    EXPECT_TRUE(script.isInvoking(&Timed::Tock)) << "cancelling one operation leaves the others";
}

TEST_F(Timing, AZeroDelayCallThatSchedulesItselfRunsOncePerFrame) {
    script.invoke(&Timed::Again, 0);
    frames(3);
    EXPECT_THAT(script.heard, ElementsAre("Again", "Again", "Again"));
}

TEST_F(Timing, ScheduledCallsRunWhileTheEntityIsInactiveAndDieWithIt) {
    script.invoke(&Timed::Tock, 0.5);
    // Still waiting when the entity is destroyed after one second, and the 120 frames that follow
    // go past its time.
    script.invoke(&Timed::Tick, 2);
    script.entity().setActive(false);
    frames(60);
    EXPECT_THAT(script.heard, ElementsAre("Tock"));
    engine.destroy(script.entity());
    frames(120);
    EXPECT_EQ(engine.scheduler().size(), 0u);
}

TEST_F(Timing, RoutinesRunTheirFirstStepAtOnceAndStopOnDeactivation) {
    script.startRoutine("everyFrame", script.everyFrame());
    EXPECT_THAT(script.heard, ElementsAre("frame 0"));
    frames(2);
    script.entity().setActive(false);
    // Deactivation ends the routine and does not pause it: these frames add no line, and neither
    // do those after the entity is active again.
    frames(2);
    script.entity().setActive(true);
    frames(2);
    EXPECT_THAT(script.heard, ElementsAre("frame 0", "frame 1", "frame 2"));
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(Timing, StoppingAllRoutinesStopsEveryOne) {
    script.startRoutine("a", script.everyFrame());
    script.startRoutine("b", script.waitScaled(5));
    EXPECT_EQ(engine.routines().countFor(script), 2);
    script.stopAllRoutines();
    // 400 frames are more than 6 s, long enough for the 5 s wait to have ended had it been left
    // running.
    frames(400);
    EXPECT_EQ(engine.routines().countFor(script), 0);
    EXPECT_THAT(script.heard, ElementsAre("frame 0", "begin"));
}

TEST_F(Timing, ARoutineCannotStartOnAnInactiveEntity) {
    script.entity().setActive(false);
    // The routine object is made before startRoutine can refuse it, so its body must not run until
    // it is started. A refusal gives back 0 and logs an error.
    EXPECT_EQ(script.startRoutine("everyFrame", script.everyFrame()), 0u);
    EXPECT_TRUE(script.heard.empty());
    EXPECT_THAT(errors(), ElementsAre("Routine 'everyFrame' couldn't be started because the entity 'T' is inactive"));
}

}  // namespace

namespace {

TEST_F(Timing, ActionsPostedFromAnotherThreadRunOnTheMainThreadInTheNextFrame) {
    std::thread::id ranOn;
    std::thread worker([&] { engine.postToMainThread([&] { ranOn = std::this_thread::get_id(); }); });
    // Joined before the step, so the action is already queued when the frame begins and no two
    // threads touch ranOn at once. A default thread id stands for no thread.
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id());
    engine.step(0.01);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace

namespace {

// Writes down what ran into a list that outlives it, as the scene it is in goes.
class Noting : public engine::SceneScript {
public:
    std::vector<std::string>* notes = nullptr;
    void Note() { notes->push_back(entity().name() + " called"); }
    engine::Routine everyFrame() {
        for (;;) {
            notes->push_back(entity().name() + " stepped");
            co_await engine::nextFrame();
        }
    }
};

// A scene that asks to be replaced keeps its scheduled calls and routines from acting in the frame it has
// left, as a result screen due in that frame would slow the next scene's time; what the persistent scene
// scheduled runs on.
TEST_F(Timing, CallsAndRoutinesOfASceneBeingReplacedDoNotRunButThoseOfThePersistentSceneDo) {
    std::vector<std::string> notes;
    engine.scenes().add("Next", [](engine::Scene&) {});
    auto noting = [&](const char* name) -> Noting& {
        Noting& script = engine.createEntity(name).addComponent<Noting>();
        // Must be set before the call or the routine runs, as both write through it.
        script.notes = &notes;
        script.invoke(&Noting::Note, 0);
        return script;
    };
    Noting& leaving = noting("Leaving");
    leaving.startRoutine("everyFrame", leaving.everyFrame());
    engine.dontDestroyOnLoad(noting("Staying").entity());
    // Starting the routine has already written "Leaving stepped", which is not what is tested
    // here.
    notes.clear();
    engine.loadScene("Next");
    frames(1);
    EXPECT_THAT(notes, ElementsAre("Staying called"));
    EXPECT_EQ(engine.activeScene().name(), "Next");
    // Staying's one call has run and Leaving's went with its scene, so nothing is left waiting.
    EXPECT_EQ(engine.scheduler().size(), 0u);
    EXPECT_EQ(engine.routines().size(), 0u);
}

}  // namespace
