// Tweens: where the value is on each clock, how they end, and what kills them.
#include <gmock/gmock.h>

#include <cmath>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/tween/tweener.h"

using engine::Easing;
using engine::TweenTime;
using ::testing::HasSubstr;

namespace {

// Runs tweens on a real engine in fixed steps. Tweens started through tween() write to value, and
// log lines collect in errors, each closed by a newline so that a test can count them.
class TweenerTest : public ::testing::Test {
protected:
    TweenerTest() {
        engine.log().addSink([this](const engine::LogLine& line) { errors += line.text + "\n"; });
    }
    // An eighth of a second is exact in binary, so 8 steps add up to exactly 1 second and a tween
    // can be expected to end on a given frame.
    void frames(int n, double dt = 0.125) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }
    engine::TweenHandle tween(float from, float to, engine::TweenSettings settings) {
        return engine::Tweener::start(target, from, to, settings, [this](float v) { value = v; });
    }

    engine::Engine engine;
    // Has to be declared after engine, which creates it.
    engine::Entity& target = engine.createEntity("Bar");
    // Lies outside the 0 to 1 that most tests tween over, so a write is easy to tell from none.
    float value = -1;
    std::string errors;
};

TEST_F(TweenerTest, ReachesItsTargetExactlyWhenItsClockHasRunTheDuration) {
    struct Case {
        TweenTime time;
        double timeScale;
        int framesToFinish;  // of 1/8 real second
    };
    // Game time at scale 0.5 advances 0.0625 seconds a frame and needs 16 frames for one second.
    // Real time needs 8 at any scale, even with the game stopped at 0.
    for (Case c : {Case{TweenTime::Game, 1, 8}, Case{TweenTime::Game, 0.5, 16}, Case{TweenTime::Real, 0.5, 8},
                   Case{TweenTime::Real, 0, 8}}) {
        SCOPED_TRACE(testing::Message() << "time " << static_cast<int>(c.time) << ", scale " << c.timeScale);
        engine.clock().setTimeScale(c.timeScale);
        auto handle = tween(0, 1, {1.0, Easing::Linear, c.time});
        frames(c.framesToFinish - 1);
        EXPECT_LT(value, 1);
        EXPECT_TRUE(handle.running());
        frames(1);
        EXPECT_EQ(value, 1);
        EXPECT_FALSE(handle.running());
        value = -1;
        frames(1);
        EXPECT_EQ(value, -1) << "a finished tween writes no more";
    }
}

TEST_F(TweenerTest, LinearMovesEvenlyAndEaseInOutStartsSlowAndMeetsItHalfWay) {
    tween(2, 4, {1.0, Easing::Linear, TweenTime::Game});
    frames(3);
    // Three frames are 3/8 of the duration: 2 + 2 x 0.375 = 2.75.
    EXPECT_FLOAT_EQ(value, 2.75f);

    EXPECT_FLOAT_EQ(engine::ease(Easing::EaseInOut, 0.5f), 0.5f);
    EXPECT_LT(engine::ease(Easing::EaseInOut, 0.25f), 0.25f);
    EXPECT_GT(engine::ease(Easing::EaseInOut, 0.75f), 0.75f);
    // The curve is symmetric about its middle, so the values at 0.2 and 0.8 add up to 1. Past the
    // end it holds at 1.
    EXPECT_FLOAT_EQ(engine::ease(Easing::EaseInOut, 0.2f) + engine::ease(Easing::EaseInOut, 0.8f), 1.0f);
    EXPECT_EQ(engine::ease(Easing::EaseInOut, 1.5f), 1.0f);
}

TEST_F(TweenerTest, KilledOrWithItsEntityDestroyedItWritesNoMore) {
    auto killed = tween(0, 1, {1.0});
    frames(3);
    float left = value;
    killed.kill();
    frames(3);
    EXPECT_EQ(value, left);

    auto orphaned = tween(0, 1, {1.0});
    frames(2);
    engine.destroy(target);
    frames(1);  // destroyed at the end of this frame
    // Reset only once the entity is gone, so that a write in the following frames would show.
    value = -1;
    frames(3);
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(orphaned.running());
}

TEST_F(TweenerTest, AFailingWriteEndsOnlyItsOwnTweenWithOneError) {
    engine::Tweener::start(target, 0, 1, {1.0}, [](float) { throw std::runtime_error("the bar is gone"); });
    auto healthy = tween(0, 1, {1.0});
    frames(3);
    EXPECT_THAT(errors, HasSubstr("Tweener.tween on 'Bar' failed: the bar is gone"));
    // Three frames have run but only one line was logged, so the failing tween ended at its first
    // throw and was not tried again.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1);
    EXPECT_TRUE(healthy.running());
}

TEST_F(TweenerTest, RefusesValuesThatAreNotNumbersAndNegativeDurations) {
    EXPECT_THROW(tween(NAN, 1, {1.0}), engine::EngineError);
    EXPECT_THROW(tween(0, INFINITY, {1.0}), engine::EngineError);
    try {
        tween(0, 1, {-2.0});
        ADD_FAILURE() << "a negative duration was accepted";
    } catch (const engine::EngineError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Tweener on 'Bar': a tween lasts 0 seconds or more, got -2"));
    }
}

}  // namespace
