// The waypoint follower that walks an animal: where it is after so long on each kind of path, how it
// turns, what stops it, and what it does with paths and settings it cannot follow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/path/waypoint_path_follower.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

// A 10 x 10 square on the ground, 40 m round.
const std::vector<Vec3> kSquare{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};

// Walks a follower along a path in fixed steps of time and compares where it stands with the
// distance that speed times time gives. The fixture puts one on an entity called Sheep, on the
// square at 4 m/s, and gathers each error the engine logs. Tests change the path or settings
// between runs on the same follower, so each run starts from where the last one left it.
class WaypointPathFollowerTest : public testing::Test {
protected:
    WaypointPathFollowerTest() {
        engine.log().addSink([this](const LogLine& line) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        });
        follower.waypoints = kSquare;
        follower.speed = 4;
    }

    void run(double seconds, double dt = 0.1) {
        // The small margin keeps rounding from adding a step: ten times 0.1 sums to slightly under
        // 1, and without it a run of 1 s would take an eleventh step.
        for (double t = 0; t < seconds - 1e-9; t += dt) engine.step(dt);
    }

    // Within a millimetre counts as there. Gives both points in the message when it fails.
    static ::testing::AssertionResult near(Vec3 actual, Vec3 expected) {
        if (Vec3::distance(actual, expected) < 1e-3f) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "at [" << actual.x << ", " << actual.y << ", " << actual.z << "], expected [" << expected.x << ", "
               << expected.y << ", " << expected.z << "]";
    }

    Vec3 position() const { return sheep.transform().position(); }

    // The order of these members matters: the sheep is made from the engine and the follower from
    // the sheep.
    Engine engine;
    std::vector<std::string> errors;
    Entity& sheep = engine.createEntity("Sheep");
    WaypointPathFollower& follower = sheep.addComponent<WaypointPathFollower>();
};

TEST_F(WaypointPathFollowerTest, EachModeIsWhereItsDistanceAlongThePathSays) {
    struct Case {
        WaypointPathMode mode;
        std::vector<Vec3> path;
        double seconds;  // at 4 m/s, in frames of 0.3 s that end between waypoints
        Vec3 expected;
        bool finished;
    };
    const std::vector<Case> cases{
        {WaypointPathMode::Loop, kSquare, 3.0, {10, 0, 2}, false},     // 12 m: round the first corner
        {WaypointPathMode::Loop, kSquare, 10.8, {3.2f, 0, 0}, false},  // 43.2 m: once round and on
        {WaypointPathMode::PingPong, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 6.0, {16, 0, 0}, false},     // out 20, back 4
        {WaypointPathMode::PingPong, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 10.8, {3.2f, 0, 0}, false},  // out, back, out
        {WaypointPathMode::Once, kSquare, 10.8, {0, 0, 10}, true},
    };
    for (const Case& c : cases) {
        WaypointPathFollower& walker = engine.createEntity("Walker").addComponent<WaypointPathFollower>();
        // Starts on the first waypoint, so that no distance is spent on getting to the path.
        walker.transform().setPosition(c.path.front());
        walker.waypoints = c.path;
        walker.speed = 4;
        walker.mode = c.mode;
        // A step is 1.2 m, so the first corner at 10 m falls between the steps at 9.6 and 10.8 m,
        // and what is left of the step has to go on along the next side. The one-way square has no
        // closing side: it is 30 m long and ends at its last waypoint, although 43.2 m were due.
        run(c.seconds, 0.3);
        EXPECT_TRUE(near(walker.transform().position(), c.expected))
            << static_cast<int>(c.mode) << " after " << c.seconds << " s";
        EXPECT_EQ(walker.finished(), c.finished);
        EXPECT_EQ(walker.moving(), !c.finished);
        // Removed at once, so that it does not walk on during the next case.
        engine.destroyNow(walker.entity());
    }
}

TEST_F(WaypointPathFollowerTest, ALongFrameCarriesOnRoundTheLoopAsShortOnesWould) {
    engine.step(25.75);  // 103 m: two laps and 23 m
    // The 23 m are 10 along +x, 10 along +z and 3 back from x = 10, on the way to waypoint 3.
    EXPECT_TRUE(near(position(), {7, 0, 10}));
    EXPECT_EQ(follower.targetIndex(), 3);
}

TEST_F(WaypointPathFollowerTest, StopHaltsItWhereItIsAndResumeGoesOn) {
    run(1);
    follower.stop();
    run(2);
    // 4 m from the one second of walking; the two seconds stopped add nothing, and 1.5 s more then
    // bring it to 10 m.
    EXPECT_TRUE(near(position(), {4, 0, 0}));
    follower.resume();
    run(1.5);
    EXPECT_TRUE(near(position(), {10, 0, 0}));

    // As a script or the driver calls it, by name.
    Inspector in(follower);
    follower.describe(in);
    in.findOperation("stop")->call(json::array());
    run(1);
    EXPECT_FALSE(follower.moving());
    EXPECT_EQ(in.findField("moving")->get(), false);
    EXPECT_TRUE(near(position(), {10, 0, 0}));

    follower.mode = WaypointPathMode::Once;
    follower.resume();
    // 20 m are left from this corner to the last waypoint, which takes 5 s, so the path ends well
    // within the run.
    run(10);
    EXPECT_TRUE(follower.finished());
    follower.resume();
    EXPECT_FALSE(follower.moving()) << "the end of a one-way path is the end";
}

TEST_F(WaypointPathFollowerTest, ItFacesTheWayItGoesTurningNoFasterThanItsTurnSpeed) {
    follower.turnSpeed = 180;
    follower.waypoints = {{0, 0, 0}, {10, 5, 0}, {10, 5, 10}};
    // 180 degrees a second for half a second is just the 90 needed. The pitch stays 0 although the
    // path climbs, as the follower keeps upright unless told otherwise.
    run(0.5);  // uphill along +x: turned a full 90 degrees from +z, upright
    EXPECT_NEAR(sheep.transform().eulerAngles().y, 90, 0.01f);
    EXPECT_NEAR(sheep.transform().eulerAngles().x, 0, 0.01f);
    // The first leg is about 11.18 m long and passed after some 2.8 s of the 3. At 18 degrees a
    // frame, the few frames since then cannot finish the quarter turn.
    run(2.5);  // past the corner, now along +z
    const float turning = sheep.transform().eulerAngles().y;
    EXPECT_GT(turning, 1);
    EXPECT_LT(turning, 89);
    run(0.5);
    EXPECT_NEAR(sheep.transform().eulerAngles().y, 0, 0.01f);

    follower.keepUpright = false;
    // A turn speed of 0 means no limit, not no turning.
    follower.turnSpeed = 0;
    sheep.transform().setPosition({10, 5, 10});
    follower.waypoints = {{10, 5, 10}, {10, 15, 20}};
    run(0.5);
    // The path rises 10 m over 10 m, which is 45 degrees. Pitch counts positive with the nose
    // down, so up is 360 - 45 = 315.
    EXPECT_NEAR(sheep.transform().eulerAngles().x, 315, 0.01f) << "nose up the slope, at once";
}

TEST_F(WaypointPathFollowerTest, EntityWaypointsAreFollowedWhereverTheyAre) {
    Entity& a = engine.createEntity("A");
    Entity& b = engine.createEntity("B");
    a.transform().setPosition({0, 0, 0});
    b.transform().setPosition({0, 0, 8});
    // Targets take the place of the square that is still set in waypoints.
    follower.waypointTargets = {a.transform(), b.transform()};
    run(1);
    EXPECT_TRUE(near(position(), {0, 0, 4}));
    b.transform().setPosition({8, 0, 4});
    run(1);
    // It heads from where it is straight for B's new place, 8 m off along +x, and not along the
    // line from A to B.
    EXPECT_TRUE(near(position(), {4, 0, 4}));

    // The follower is walking to B, target 1, yet the loss of target 0 stops it too. The error
    // comes once, not once a frame.
    engine.destroyNow(a);
    run(2);
    EXPECT_TRUE(near(position(), {4, 0, 4})) << "stopped at once";
    EXPECT_FALSE(follower.moving());
    EXPECT_THAT(errors,
                ElementsAre("WaypointPathFollower on 'Sheep' stopped: waypoint target 0 is empty or destroyed"));
}

TEST_F(WaypointPathFollowerTest, PathsAndSettingsItCannotFollowStopItOrLeaveItStill) {
    // All legs have no length, so the follower must not go round them looking for distance to use
    // up.
    follower.waypoints = {{3, 0, 3}, {3, 0, 3}, {3, 0, 3}};
    run(2);
    EXPECT_TRUE(near(position(), {3, 0, 3})) << "a path of no length: there, and still";
    follower.waypoints = {{5, 0, 3}};
    run(1);
    EXPECT_TRUE(near(position(), {5, 0, 3})) << "one waypoint: there, and still";
    follower.waypoints.clear();
    run(1);
    EXPECT_TRUE(near(position(), {5, 0, 3}));
    // Paths with nothing to walk are not errors.
    EXPECT_TRUE(errors.empty());

    follower.waypoints = kSquare;
    follower.speed = std::nanf("");
    run(1);
    // A good speed does not start it again by itself: the follower stays stopped until resume is
    // called.
    follower.speed = 4;
    run(1);
    EXPECT_TRUE(near(position(), {5, 0, 3}));
    follower.turnSpeed = -1;
    // Resumed with a bad turn speed, it stops again and logs a second error, one for each stop.
    follower.resume();
    run(1);
    EXPECT_THAT(
        errors,
        ElementsAre(
            "WaypointPathFollower on 'Sheep' stopped: the speed must be a finite number of 0 or more m/s, got nan",
            HasSubstr("the turn speed must be a finite number of 0 or more degrees a second, got -1")));
}

}  // namespace
