// The person on foot walks and turns on the axes, stands on flat ground and on terrain where the ground
// is, stops at walls, steps up what is low enough and no more, falls, is pushed aside by what moves into
// it, is heard by trigger volumes under its tag, swings its limbs as it walks, and refuses settings it
// cannot use.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>

#include "platform/physics/physics_fixture.h"
#include "platform/vehicle/fall_catcher.h"
#include "platform/vehicle/on_foot_character.h"
#include "platform/vehicle/walker_model_builder.h"

namespace {

using namespace engine;
using testing::ElementsAre;

// Drives a walking character through simulated time and checks where it ends up. A test lays out
// ground, blocks or terrain, makes a walker, sets the input axes with hold, runs the physics for
// some steps or seconds, and then reads the character's transform. The axes keep their values
// until the next hold, so whatever runs in between acts on the last one given. The walker's
// position is at its feet, so standing on flat ground means y near 0. Heading 0 faces +z and
// positive headings turn towards +x, which the expected positions rely on.
class OnFootCharacterTest : public PhysicsFixture {
protected:
    // The tag and the pose are set before the component is added, so the character begins at the
    // given place and heading.
    OnFootCharacter& walker(Vec3 at = {}, float headingDegrees = 0) {
        Entity& e = engine.createEntity("Walker");
        e.setTag("PlayerCollider");
        e.transform().setPosition(at);
        e.transform().setRotation(Quat::angleAxis(headingDegrees, Vec3::up()));
        return e.addComponent<OnFootCharacter>();
    }
    // Sets both axes at once: hold(1) walks straight and also ends any turn, because horizontal
    // falls back to 0.
    void hold(float vertical, float horizontal = 0) {
        engine.input().setAxis("Vertical", vertical);
        engine.input().setAxis("Horizontal", horizontal);
    }
    // The position is the middle of the box, so a block resting on the ground needs y at half its
    // height. It stays put unless a test adds a RigidBody.
    Entity& block(const std::string& name, Vec3 at, Vec3 size, Vec3 eulerDegrees = {}) {
        Entity& e = engine.createEntity(name);
        e.transform().setPosition(at);
        e.transform().setEulerAngles(eulerDegrees);
        addBox(e, size);
        return e;
    }
    // Degrees from +z towards +x, between -180 and 180. The value jumps at the half turn, so two
    // headings may be subtracted only while the turn stays clear of it, as the 0 to 90 range used
    // here does.
    static float headingOf(const OnFootCharacter& c) {
        const Vec3 f = c.transform().forward();
        return std::atan2(f.x, f.z) * 180 / std::numbers::pi_v<float>;
    }
};

TEST_F(OnFootCharacterTest, FallsToTheGroundThenWalksForwardAndBackAtItsPaceOnFlatGround) {
    ground();
    // Starts 1.5 m up, so the first check covers falling and landing as well as standing.
    OnFootCharacter& c = walker({0, 1.5f, 0});
    runSeconds(1.5);
    EXPECT_TRUE(c.grounded());
    EXPECT_NEAR(c.transform().position().y, 0, 0.02f);
    hold(1);
    runSeconds(2);
    EXPECT_NEAR(c.transform().position().z, 2 * c.walkSpeed, 0.05f);
    EXPECT_NEAR(c.transform().position().x, 0, 1e-3f);
    EXPECT_NEAR(c.transform().position().y, 0, 0.02f);
    EXPECT_NEAR(c.speed(), c.walkSpeed, 0.01f);
    hold(-1);
    runSeconds(1);
    // Two seconds forward, then one second back at the separate backward speed, gives 2 *
    // walkSpeed - backwardSpeed.
    EXPECT_NEAR(c.transform().position().z, 2 * c.walkSpeed - c.backwardSpeed, 0.05f);
    EXPECT_THAT(errors, ElementsAre());
}

TEST_F(OnFootCharacterTest, TurnsInPlaceAtASteadyRateReachedOverAShortRampAndWalksTheWayItFaces) {
    ground();
    OnFootCharacter& c = walker();
    run(5);
    hold(0, 1);
    // Short enough to catch the rate partway up its ramp. The next 0.1 s brings the total to 0.16
    // s, just past the 0.15 s the ramp may take.
    runSeconds(0.06);
    EXPECT_GT(c.turnRate(), 0);
    EXPECT_LT(c.turnRate(), c.turnSpeed) << "still gathering speed";
    runSeconds(0.1);
    EXPECT_FLOAT_EQ(c.turnRate(), 180) << "full rate within 0.15 s";
    const float before = headingOf(c);
    runSeconds(0.2);
    // 180 degrees a second for 0.2 s is 36 degrees. The span starts after the ramp, so the
    // tolerance can be tight.
    EXPECT_NEAR(headingOf(c) - before, 36, 0.1f) << "steady at 180 degrees a second";
    runSeconds(0.14);
    hold(0, 0);  // let go after half a second
    runSeconds(0.3);
    EXPECT_EQ(c.turnRate(), 0);
    // The key was down for 0.06 + 0.1 + 0.2 + 0.14 = 0.5 s, and 180 * 0.5 = 90. The angle lost
    // while the rate builds up is made good while it dies away after release.
    EXPECT_NEAR(headingOf(c), 90, 1.5f) << "a half-second tap turns a quarter, not more";
    EXPECT_NEAR(Vec3::distance(c.transform().position(), Vec3::zero()), 0, 1e-3f);
    hold(0, -1);
    runSeconds(0.5);
    hold(0, 0);
    runSeconds(0.3);
    EXPECT_NEAR(headingOf(c), 0, 1.5f);
    // The heading is changed from outside the character, which must then walk the way its
    // transform faces and not along a heading it remembers from its own turning. At -90 degrees
    // that is towards -x.
    c.transform().setRotation(Quat::angleAxis(-90, Vec3::up()));  // as a script placing it would
    hold(1);
    runSeconds(1);
    EXPECT_NEAR(c.transform().position().x, -c.walkSpeed, 0.05f);
    EXPECT_NEAR(c.transform().position().z, 0, 1e-3f);
}

TEST_F(OnFootCharacterTest, WalksOverRollingTerrainOnTheGround) {
    // Hills of 1.2 m; nowhere steeper than about 20 degrees.
    const int columns = 41, rows = 41;
    std::vector<float> heights;
    // Samples go in row by row, columns innermost. 41 samples over 40 m puts them 1 m apart.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            heights.push_back(1.2f * std::sin(static_cast<float>(column) / 3) * std::cos(static_cast<float>(row) / 4));
    auto grid = HeightGrid::make(40, 40, columns, rows, heights);
    Entity& terrain = engine.createEntity("Terrain");
    terrain.transform().setPosition({0, 0.5f, 0});
    terrain.addComponent<Collider>().setHeightfield(grid);
    // The terrain's highest point is 0.5 + 1.2 = 1.7 m, so a start at 3 m is above it wherever the
    // hills lie.
    OnFootCharacter& c = walker({-3, 3, -12}, 20);
    runSeconds(1.5);
    ASSERT_TRUE(c.grounded());
    hold(1);
    float worst = 0, lowest = 10, highest = -10;
    for (int i = 0; i < 400; ++i) {
        run(1);
        const Vec3 at = c.transform().position();
        // surfaceHeight is relative to the terrain, which sits at y = 0.5. Its x and z are 0, so
        // world x and z can be passed unchanged.
        const float ground = 0.5f + grid->surfaceHeight(at.x, at.z);
        // Checked after every step, so a brief dip or hop along the way fails the test even if the
        // walk ends well.
        worst = std::max(worst, std::fabs(at.y - ground));
        lowest = std::min(lowest, ground);
        highest = std::max(highest, ground);
    }
    // A round bottom on a slope stands a little above the point under its middle: 4 cm at 25 degrees.
    EXPECT_LT(worst, 0.05f) << "stands on the ground, not in it or above it";
    // The ground spans at most 2.4 m from valley to crest. Requiring more than 1 m of change keeps
    // the walk from passing on a nearly level path.
    EXPECT_GT(highest - lowest, 1) << "over hills, not around them";
    const Vec3 walked = c.transform().position() - Vec3{-3, 0, -12};
    // The 400 steps last 8 s. Distance is measured level, and the 5 percent of slack allows for
    // what the slopes cost.
    EXPECT_GT(std::hypot(walked.x, walked.z), 0.95f * 8 * c.walkSpeed);
    EXPECT_TRUE(c.grounded());
}

// Something across its way whose near side is 2 m ahead, and whether it gets on top.
struct Obstacle {
    const char* name;
    float height;       // of a block 8 m deep; 0 for a ramp
    float rampDegrees;  // of a ramp 10 m along its slope
    bool climbs;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const Obstacle& o, std::ostream* out) { *out << o.name; }

class ObstacleTest : public OnFootCharacterTest, public testing::WithParamInterface<Obstacle> {
protected:
    static constexpr float kFront = 2;

    // Puts the near edge at kFront for both kinds. A block 8 m deep has its middle 4 m further on.
    // A ramp's middle is found by rotating the offset from its near top edge: at 30 degrees, (0,
    // -0.25, 5) becomes about (0, 2.28, 4.46), so the middle lies at z = 6.46.
    void place(const Obstacle& o) {
        if (o.height > 0) {
            block("Obstacle", {0, o.height / 2, kFront + 4}, {4, o.height, 8});
            return;
        }
        // A slab tipped up about its near top edge, which stays on the ground at kFront.
        constexpr float length = 10, thickness = 0.5f;
        const Quat tilt = Quat::angleAxis(-o.rampDegrees, Vec3::right());
        const Vec3 middle = Vec3{0, 0, kFront} + tilt * Vec3{0, -thickness / 2, length / 2};
        block("Obstacle", middle, {4, thickness, length}, tilt.euler());
    }
};

TEST_P(ObstacleTest, StepsUpOrWalksUpWhatIsLowOrGentleEnoughAndStopsAtTheRest) {
    const Obstacle& o = GetParam();
    ground();
    place(o);
    OnFootCharacter& c = walker();
    // A few steps with the axes at rest let the character settle on the ground before it walks.
    run(10);
    hold(1);
    runSeconds(2.5);
    const Vec3 at = c.transform().position();
    EXPECT_TRUE(c.grounded());
    if (o.climbs) {
        // Being 2 m past the near edge rules out a character that is merely caught on the lip.
        EXPECT_GT(at.z, kFront + 2) << "on it";
        // On a slope the round bottom stands 5 cm above the point under its middle at 30 degrees.
        if (o.height > 0)
            EXPECT_NEAR(at.y, o.height, 0.02f);
        else
            EXPECT_NEAR(at.y, (at.z - kFront) * std::tan(o.rampDegrees * std::numbers::pi_v<float> / 180), 0.07f);
    } else {
        EXPECT_NEAR(at.y, 0, 0.02f) << "stays down";
        EXPECT_LT(at.z, kFront) << "stopped at its foot";
        // The position is the middle of the body, so it stops about one radius short of the face.
        // This lower bound fails a character that halts early or never walked.
        EXPECT_GT(at.z, kFront - c.radius - 0.05f) << "walked up to it";
    }
    EXPECT_THAT(errors, ElementsAre());
}

// The cases bracket both limits: a step between 0.25 and 0.5 m and a slope between 30 and 60
// degrees. The last argument turns each name into part of the test's name, so names must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Obstacles, ObstacleTest,
                         testing::Values(Obstacle{"Kerb25cm", 0.25f, 0, true}, Obstacle{"Ledge50cm", 0.5f, 0, false},
                                         Obstacle{"Wall2m", 2, 0, false}, Obstacle{"Ramp30Degrees", 0, 30, true},
                                         Obstacle{"Ramp60Degrees", 0, 60, false}),
                         [](const testing::TestParamInfo<Obstacle>& info) { return std::string(info.param.name); });

TEST_F(OnFootCharacterTest, StopsAtAWallItWalksIntoAndSlidesAlongOneItMeetsAtASlant) {
    ground();
    block("Wall", {0, 1, 3}, {20, 2, 0.4f});
    OnFootCharacter& c = walker();
    hold(1);
    runSeconds(2.5);
    // The wall is 0.4 m thick about z = 3, so its near face is at 2.8 and the body's middle stops
    // one radius before it.
    EXPECT_NEAR(c.transform().position().z, 2.8f - c.radius, 0.03f);
    EXPECT_NEAR(c.transform().position().x, 0, 1e-3f);
    // The forward axis is still held. At 45 degrees the part of the pace into the wall is blocked
    // and the part along it, walkSpeed * sin 45, remains: about 0.71 of the pace for one second.
    c.transform().setRotation(Quat::angleAxis(45, Vec3::up()));
    runSeconds(1);
    EXPECT_NEAR(c.transform().position().z, 2.8f - c.radius, 0.03f) << "never through";
    EXPECT_NEAR(c.transform().position().x, c.walkSpeed * std::sqrt(0.5f), 0.1f)
        << "along it at the sideways share of its pace";
}

TEST_F(OnFootCharacterTest, IsPushedAsideByABodyMovingIntoIt) {
    ground();
    OnFootCharacter& c = walker();
    Entity& door = block("Door", {-2, 1, 0}, {0.4f, 2, 2});
    // Kinematic, so the door goes where its transform is set and the walker cannot hold it back.
    door.addComponent<RigidBody>().setKinematic(true);
    run(5);
    // Moves the door 2 m in steps of 4 cm, from x = -2 to 0, where the walker stood. No axis is
    // held, so the walker's movement comes from the door.
    for (int i = 1; i <= 50; ++i) {
        door.transform().setPosition({-2 + 0.04f * static_cast<float>(i), 1, 0});
        run(1);
    }
    run(2);
    // The door's leading face ends at x = 0.2, and the walker's middle must be beyond 0.47.
    EXPECT_GT(c.transform().position().x, 0.2f + 0.32f - 0.05f) << "in front of the door, not inside it";
    EXPECT_NEAR(c.transform().position().y, 0, 0.03f);
}

TEST_F(OnFootCharacterTest, ATriggerVolumeHearsItEnterAndLeaveOnceUnderItsTag) {
    ground();
    // The zone reaches from z = 3 to 5, so the walker starts outside it and has left it by z = 6.
    Entity& zone = triggerBox("GetInZone", {0, 1, 4}, {3, 2, 2});
    ContactLog& zoneLog = zone.addComponent<ContactLog>();
    OnFootCharacter& c = walker();
    ContactLog& walkerLog = c.entity().addComponent<ContactLog>();
    hold(1);
    runSeconds(4);  // through it and well out the other side
    EXPECT_GT(c.transform().position().z, 6);
    // The exact list also fails on repeated events while the walker is inside. Each side logs the
    // other's name and tag, and the zone was given no tag.
    EXPECT_THAT(zoneLog.lines, ElementsAre("enter Walker PlayerCollider", "exit Walker PlayerCollider"));
    EXPECT_THAT(walkerLog.lines, ElementsAre("enter GetInZone Untagged", "exit GetInZone Untagged"));
}

TEST_F(OnFootCharacterTest, ItsModelSwingsArmsAndLegsAgainstEachOtherAsFarAsItWalks) {
    ground();
    OnFootCharacter& c = walker();
    WalkerModel model = WalkerModelBuilder::build(c.entity(), {});
    // The builder only returns the cycle. The character has to be handed it before its walking can
    // move the limbs.
    c.walkCycle = model.cycle;
    auto pitch = [&](const char* path) {
        const Quat q = c.transform().find(path)->localRotation();
        // For a rotation purely about x, q.x is the sine of half the angle, hence twice the
        // arcsine, in degrees.
        return 2 * std::asin(q.x) * 180 / std::numbers::pi_v<float>;
    };
    hold(1);
    runSeconds(1.1);
    // The phase follows distance: one stride is 360 degrees, wrapped to a single turn. The 15
    // degrees of slack cover the start of the walk.
    EXPECT_NEAR(model.cycle->phase(), std::fmod(1.1f * c.walkSpeed / WalkCycle::kStride * 360, 360.0f), 15);
    EXPECT_GT(model.cycle->amount(), 0.9f);
    const float leg = pitch("Model/Hips/LegL");
    // Without a clear swing here the opposite-sign checks below would also pass with every limb at
    // 0.
    EXPECT_GT(std::fabs(leg), 5);
    EXPECT_NEAR(pitch("Model/Hips/LegR"), -leg, 0.1f);
    EXPECT_NEAR(pitch("Model/Hips/ArmL"), -leg * WalkCycle::kArmSwing / WalkCycle::kLegSwing, 0.1f);
    hold(0);
    runSeconds(1);
    EXPECT_LT(model.cycle->amount(), 0.01f);
    EXPECT_NEAR(pitch("Model/Hips/LegL"), 0, 0.5f);
    // The entity already has a model, so a second build is refused.
    EXPECT_THROW(WalkerModelBuilder::build(c.entity(), {}), EngineError);
}

TEST_F(OnFootCharacterTest, SettingsItCannotUseOrNoPhysicsWorldLeaveItStandingWithOneErrorLine) {
    ground();
    OnFootCharacter& c = walker();
    c.walkSpeed = -1;
    hold(1);
    runSeconds(0.5);
    EXPECT_EQ(c.transform().position(), Vec3::zero());
    // Half a second is many steps, yet there is one line: the fault is reported once, not on every
    // step.
    EXPECT_THAT(errors,
                ElementsAre("OnFootCharacter on 'Walker' stands still: walkSpeed must be a finite number of 0 or "
                            "more m/s, got -1"));
    c.walkSpeed = 2;
    c.height = 0.5f;
    runSeconds(0.5);
    // A different fault gets a line of its own. A height of 0.5 m is less than twice the radius.
    EXPECT_THAT(errors.back(),
                testing::HasSubstr("height must be a finite number of metres, at least twice the radius, got 0.5"));
    c.height = 1.8f;
    runSeconds(0.5);
    // With usable settings it walks again without being recreated: 2 m/s for 0.5 s is 1 m, which
    // also shows it did not move during the two refused spells.
    EXPECT_NEAR(c.transform().position().z, 1, 0.05f);
    EXPECT_EQ(errors.size(), 2u);

    // A plain engine with no physics set up, which needs its own sink to collect its errors.
    Engine bare;
    std::vector<std::string> bareErrors;
    bare.log().addSink([&](const LogLine& line) {
        if (line.level == LogLevel::Error) bareErrors.push_back(line.text);
    });
    bare.createEntity("Walker").addComponent<OnFootCharacter>();
    for (int i = 0; i < 10; ++i) bare.step(kStep);
    EXPECT_THAT(bareErrors,
                ElementsAre("OnFootCharacter on 'Walker' stands still: there is no physics world to walk in"));
}

}  // namespace

namespace {

// A person who falls through the world (far below its lowest ground) is put back where they last stood.
TEST_F(OnFootCharacterTest, FallingBelowTheWorldPutsThemBackWhereTheyLastStood) {
    ground();
    OnFootCharacter& c = walker({0, 0.5f, 0});
    auto& catcher = c.entity().addComponent<FallCatcher>();
    hold(1);
    runSeconds(1);
    // It stands still for a moment before its place is noted, so the place it is put back to and
    // the noted one can agree within 5 cm.
    hold(0);
    runSeconds(0.2);
    ASSERT_TRUE(c.grounded());
    const Vec3 stood = c.transform().position();
    // Placed straight at y = -40 instead of falling there, with x and z unchanged, so the catcher
    // meets the depth within the next few steps.
    c.transform().setPosition({stood.x, -40, stood.z});
    runSeconds(0.1);
    // Caught exactly once: being put back must end the fall and not trigger another catch.
    EXPECT_EQ(catcher.timesCaught(), 1);
    runSeconds(0.5);
    EXPECT_TRUE(c.grounded());
    EXPECT_LT(Vec3::distance(c.transform().position(), stood), 0.05f);
}

}  // namespace
