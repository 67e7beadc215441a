// The shipped courses played in the gameplay scene on their own worlds, with the car's touches delivered as
// physics would: every level starts clean, and each kind of item reacts and moves the way it looks.
#include <gmock/gmock.h>

#include "gameplay/course/animal_gait.h"
#include "gameplay/course/barrier_boom.h"
#include "gameplay/course/course_builder.h"
#include "gameplay/world_builder.h"
#include "gameplay_fixture.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "shipped_worlds.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Plays the shipped levels in a scene made of one chosen world and its full row of courses, and
// checks what the car's touches do to them. playLevel() picks the set and the level, then starts
// the scene, whose `course` hook builds the world and the courses for that set. The tests find
// items by path, hand the events over themselves with enter(), leave() and deliverCollision(), and
// step the clock with frames() or advance() before looking at flags, texts and screens.
class CoursePlayTest : public GameplayFixture {
protected:
    CoursePlayTest() {
        // The played set's world and its courses stand in for the first set's, which the fixture plays.
        course = [this](engine::Scene& scene, game::GameController& c) {
            // `set` is read when this hook runs, not when it is made, so a test can play several
            // sets with one fixture.
            c.BiggerEnvironment =
                game::WorldBuilder::environment(shippedLevels().sets[set], shippedLevels().levels, shippedTerrain(set));
            engine::Entity& courses = scene.createEntity("Courses");
            // Every level gets its course, not just the selected one, so that levelInfo[i] has its
            // parent object whichever level starts.
            for (int i = 0; i < kLevels; ++i)
                c.levelInfo[i].parentLevelObject = &game::CourseBuilder::build(
                    courses, "Level" + std::to_string(i), shippedLevels().sets[set].levels[i],
                    shippedLevels().levels[i], *shippedTerrain(set), {c.GoinsideTheCarBtn});
        };
    }

    // Both choices must be in place before play(): the hook builds from `set`, and the saved level
    // says which course comes up.
    void playLevel(int s, int level) {
        set = s;
        prefs.setInt("SelectedLevel", level);
        play();
        frames(1);  // the course's scripts have their first frame
    }
    engine::Entity& at(int level, const std::string& path) {
        return find("Courses/Level" + std::to_string(level) + "/" + path);
    }
    bool completed() { return active("HUD/CompleteScreen"); }
    bool failed() { return active("HUD/FailedScreen"); }
    engine::Entity& car() { return *vehicle(); }

    int set = 0;
};

TEST_F(CoursePlayTest, EveryLevelOfEveryWorldStartsOnItsCourseWithoutAnErrorLine) {
    for (int s = 0; s < 3; ++s)
        for (int level = 0; level < kLevels; ++level) {
            SCOPED_TRACE(testing::Message() << "set " << s << " level " << level);
            playLevel(s, level);
            // The level index appears twice after the zero: level 3 gives "ENVIRONMENT TYPE 033".
            // The set has no part in it.
            const std::string line = "ENVIRONMENT TYPE 0" + std::to_string(level) + std::to_string(level);
            EXPECT_THAT(errors(), IsEmpty());
            EXPECT_THAT(infos(), Contains(line));
            EXPECT_TRUE(active("Courses/Level" + std::to_string(level)));
            EXPECT_TRUE(active(shippedLevels().sets[s].world.name + "/Terrain")) << "the world is up";
        }
}

TEST_F(CoursePlayTest, DrivingThroughTheGatesInOrderBringsDownTheRocksAndCompletesTheLevel) {
    playLevel(1, 5);  // eight gates, the third and the sixth with rockfalls
    for (int i = 0; i < 8; ++i) {
        const std::string gate = "Gate" + std::to_string(i);
        ASSERT_TRUE(active("Courses/Level5/" + gate)) << gate;
        // Gate 7 is the last and has no successor to look for.
        if (i + 1 < 8) {
            EXPECT_FALSE(active("Courses/Level5/Gate" + std::to_string(i + 1)));
        }
        enter(at(5, gate), car());
        frames(1);
        // Stone0 must be inactive for i = 0 and 1, and out from i = 2 on; comparing two bools
        // checks both sides on each pass.
        EXPECT_EQ(active("Courses/Level5/Rockfall2/Stone0"), i >= 2) << "the third gate brings its rocks down";
    }
    EXPECT_FALSE(completed());
    advance(1 + 1.5 * 100);  // a second to the completion, then the screen's delay on the slowed clock
    EXPECT_TRUE(completed());
    EXPECT_THAT(faults(), IsEmpty());
}

TEST_F(CoursePlayTest, EachCollectibleTakenCountsAndVanishesAndTheLastCompletesTheLevel) {
    playLevel(0, 2);
    EXPECT_EQ(text("HUD/CollectibleText"), "0 / 5");
    for (int i = 0; i < 5; ++i) {
        engine::Entity& can = at(2, "Collectible" + std::to_string(i));
        enter(can, car());
        EXPECT_FALSE(can.activeSelf());
        EXPECT_EQ(text("HUD/CollectibleText"), std::to_string(i + 1) + " / 5");
    }
    // PickUp0 vanishes like a can but is not counted: the text stays at 5 / 5.
    enter(at(2, "PickUp0"), car());
    EXPECT_FALSE(at(2, "PickUp0").activeSelf()) << "a key goes when taken";
    EXPECT_EQ(text("HUD/CollectibleText"), "5 / 5");
    advance(0.5 + 1.5 * 100);
    EXPECT_TRUE(completed());
}

TEST_F(CoursePlayTest, AClockGivesItsSecondsAndGoes) {
    playLevel(2, 4);
    enter(at(4, "TimeBonus0"), car());
    EXPECT_EQ(controller().levelInfo[4].levelTime, levelTime + 30);
    EXPECT_FALSE(at(4, "TimeBonus0").activeSelf());
}

TEST_F(CoursePlayTest, TheBarrierSwingsUpAsTheCarComesAndDownBehindIt) {
    playLevel(0, 5);
    engine::Entity& barrier = at(5, "Barrier0");
    const auto& boom = barrier.requireComponent<game::BarrierBoom>();
    EXPECT_TRUE(boom.blocker->enabled()) << "shut, it stops the car";
    enter(barrier, car());
    frames(2);
    EXPECT_GT(boom.angle(), 0);
    EXPECT_LT(boom.angle(), boom.openAngle) << "it swings, it does not jump";
    // Ten frames in all since the car came; the swing must end exactly on openAngle, not past it.
    frames(8);
    EXPECT_FLOAT_EQ(boom.angle(), boom.openAngle);
    EXPECT_FALSE(boom.blocker->enabled());
    EXPECT_FLOAT_EQ(at(5, "Barrier0/Pivot").transform().localEulerAngles().z, boom.openAngle);
    leave(barrier, car());
    frames(10);
    EXPECT_FLOAT_EQ(boom.angle(), 0);
    EXPECT_TRUE(boom.blocker->enabled());
}

TEST_F(CoursePlayTest, AnAnimalWalksItsPathSwingingItsLegsAndKeelsOverWhenHit) {
    playLevel(0, 6);
    engine::Entity& sheep = at(6, "Animal0");
    engine::Entity& leg = at(6, "Animal0/Model/Leg");
    const engine::Vec3 from = sheep.transform().position();
    std::vector<float> swings;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        swings.push_back(leg.transform().localEulerAngles().x);
    }
    EXPECT_GT(engine::Vec3::distance(sheep.transform().position(), from), 0.5f);
    // Lowest against highest of the six samples, since two single samples of a swinging leg could
    // happen to match.
    EXPECT_NE(*std::min_element(swings.begin(), swings.end()), *std::max_element(swings.begin(), swings.end()));
    engine.deliverCollision(sheep, car());
    EXPECT_TRUE(sheep.requireComponent<engine::Animator>().getBool("isDead"));
    frames(4);
    // Taken only once the fall has reached 90 degrees, so the exact comparison four frames later
    // sees a body at rest.
    const engine::Vec3 dead = sheep.transform().position();
    EXPECT_FLOAT_EQ(sheep.requireComponent<game::AnimalGait>().fallen(), 90);
    frames(4);
    EXPECT_EQ(sheep.transform().position(), dead);
    advance(2);
    EXPECT_TRUE(failed());
}

}  // namespace
