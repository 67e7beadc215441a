// The follow camera sits behind and above what it follows and settles there at the same pace whatever the
// frame rate, keeps in front of walls and hills without being fooled by triggers or the target's own
// collider, ducks under what only the camera meets, looks back while asked to, and stays put with one error
// line for settings it cannot use.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/engine/drawn_placement.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/vehicle/follow_camera.h"

namespace {

using namespace engine;
using testing::ElementsAre;

constexpr float kPi = std::numbers::pi_v<float>;

// Moves its entity along a course given as a function of game time.
class Course : public SceneScript {
public:
    // While this is empty the car stays where it is or where physics takes it.
    std::function<void(Transform&, float)> place;
    // The pose comes from the clock and not from adding up frames, so runs at different frame
    // rates follow the same path.
    void onUpdate() override {
        if (place) place(transform(), static_cast<float>(engine().clock().time()));
    }
};

// 10 m/s along +z for 3 s, a right turn of 90 degrees over 2 s, then on along +x.
void turningCourse(Transform& t, float time) {
    // Speed over turn rate gives the radius: 10 / (pi / 4) is about 12.73 m.
    constexpr float speed = 10, turnRate = kPi / 4, radius = speed / turnRate;
    // Splits the time into its three phases, each held at its limit, so one formula serves the
    // whole course. At 4 s, straight is 3, turning 1 and after 0: the car has turned 45 degrees
    // and stands near x = 3.73, z = 39.
    const float straight = std::min(time, 3.0f), turning = std::clamp(time - 3, 0.0f, 2.0f),
                after = std::max(time - 5, 0.0f);
    const float angle = turning * turnRate;
    t.setPosition({radius * (1 - std::cos(angle)) + after * speed, 0, straight * speed + radius * std::sin(angle)});
    // A positive angle about the up axis turns +z towards +x, matching the growing x above.
    t.setRotation(Quat::angleAxis(angle * 180 / kPi, Vec3::up()));
}

// A car-sized kinematic box followed by a camera. The arm from the car to the camera crosses the car's
// own spoiler, and trigger gates behind the start and across the course, none of which may pull it in.
struct Chase {
    Chase() {
        engine.log().addSink([this](const LogLine& line) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        });
        for (float z : {-4.0f, 22.0f}) {
            Entity& gate = engine.createEntity("Gate");
            gate.transform().setPosition({0, 3, z});
            box(gate, {20, 6, 0.4f}).setTrigger(true);
        }
        car = &engine.createEntity("Car");
        box(*car, {1.8f, 1.5f, 4.2f}).setCenter({0, 0.75f, 0});
        // Kinematic, so that physics neither drops nor pushes the car while Course places it;
        // there is no floor here.
        car->addComponent<RigidBody>().setKinematic(true);
        Entity& spoiler = engine.createEntity("Spoiler", &car->transform());
        spoiler.transform().setLocalPosition({0, 1.9f, -2.5f});
        box(spoiler, {1.6f, 0.1f, 0.6f});
        course = &car->addComponent<Course>();
        Entity& eye = engine.createEntity("Camera");
        eye.addComponent<Camera>();
        follow = &eye.addComponent<FollowCamera>();
        follow->target = *car;
    }

    Collider& box(Entity& e, Vec3 size) {
        auto& c = e.addComponent<Collider>();
        c.setSize(size);
        return c;
    }
    Entity& wall(Vec3 at, Vec3 size) {
        Entity& e = engine.createEntity("Wall");
        e.transform().setPosition(at);
        box(e, size);
        return e;
    }

    // `time` is a point on the game clock, not a duration. The small margin keeps rounding in the
    // summed frames from adding one step too many.
    void runTo(float time, double frame = 1.0 / 60) {
        while (engine.clock().time() < time - 1e-6) engine.step(frame);
    }
    // The camera's own position in the world.
    Vec3 at() const { return follow->transform().position(); }
    Vec3 lookPoint() const { return car->transform().position() + Vec3{0, follow->lookHeight, 0}; }
    // Where the camera settles: `distance` behind the car on the level, `height` over its look point.
    Vec3 settled(float side = -1) const {
        // The heading is flattened before it is scaled, so a pitched car would not shorten the
        // distance. `side` is -1 for behind and +1 for in front.
        Vec3 forward = car->transform().forward();
        forward = Vec3{forward.x, 0, forward.z}.normalized();
        return lookPoint() + forward * (side * follow->distance) + Vec3{0, follow->height, 0};
    }
    // Degrees between the camera's heading and the car's.
    float headingLag() const {
        const Vec3 f = car->transform().forward(), toCar = car->transform().position() - at();
        // The remainder wraps the difference into half a turn either way: headings of 179 and -179
        // degrees differ by 2, not 358.
        return std::fabs(std::remainder(std::atan2(f.x, f.z) - std::atan2(toCar.x, toCar.z), 2 * kPi)) * 180 / kPi;
    }
    bool seesTheCar() const {
        const Vec3 view = lookPoint() - at();
        // A dot product above 0.999 means the view is within about 2.6 degrees of the look point.
        // The ray passes triggers and leaves out the car, so only real obstacles count as
        // blocking.
        return Vec3::dot(follow->transform().forward(), view.normalized()) > 0.999f &&
               !world.raycast(at(), view, view.length(), {kAllLayers, TriggerHits::Skip, car});
    }

    // Declared ahead of `world`, which is built from it and must be destroyed first.
    Engine engine;
    PhysicsWorld world{engine};
    Entity* car = nullptr;
    Course* course = nullptr;
    FollowCamera* follow = nullptr;
    std::vector<std::string> errors;
};

// Within 5 cm, which leaves room for a camera that eases in and never lands exactly.
MATCHER_P(Near, expected, "") { return Vec3::distance(arg, expected) < 0.05f; }

// A person on foot turning in place at 180 degrees a second, whose heading moves only with the physics
// steps (50 a second) while the frames come at 60 a second: the view swings round without a jolt.
TEST(FollowCameraTest, SwingsSmoothlyRoundATargetTurningInThePhysicsSteps) {
    Chase chase;
    chase.follow->frame(FollowCamera::kOnFootFraming);
    chase.course->place = [](Transform& t, float time) {
        const float stepped = std::floor(time / 0.02f) * 0.02f;
        t.setRotation(Quat::angleAxis(180 * std::clamp(stepped - 1, 0.0f, 1.0f), Vec3::up()));
    };
    const auto cameraHeading = [&] {
        const Vec3 f = chase.follow->transform().forward();
        return std::atan2(f.x, f.z) * 180 / kPi;
    };
    chase.runTo(1.7f);  // well into the turn: the camera swings as fast as the target turns
    float last = cameraHeading(), lastSpeed = 180, worstChange = 0, worstOff = 0;
    while (chase.engine.clock().time() < 2.0 - 1e-6) {
        chase.engine.step(1.0 / 60);
        const float now = cameraHeading();
        const float speed = std::remainder(now - last, 360.0f) * 60;
        worstChange = std::max(worstChange, std::fabs(speed - lastSpeed));
        worstOff = std::max(worstOff, std::fabs(speed - 180));
        last = now;
        lastSpeed = speed;
    }
    EXPECT_LT(worstChange, 5) << "degrees a second gained or lost from one frame to the next";
    EXPECT_LT(worstOff, 5) << "degrees a second off the target's turn";
    chase.runTo(3.5f);
    EXPECT_NEAR(std::remainder(cameraHeading() - 180, 360.0f), 0, 2) << "and it comes round behind the target";
}

TEST(FollowCameraTest, StaysBehindATurningTargetAndSettlesThereAgain) {
    Chase chase;
    chase.course->place = turningCourse;
    // The turn begins at 3 s, so the car is still on the straight.
    chase.runTo(2.5f);
    EXPECT_THAT(chase.at(), Near(chase.settled()));  // on a straight it is where it wants to be
    EXPECT_TRUE(chase.seesTheCar());
    chase.runTo(4);
    // At 4 s the car has turned 45 degrees. A camera fixed to it would show no lag at all.
    EXPECT_GT(chase.headingLag(), 5) << "swings round after the car, not with it";
    EXPECT_LT(chase.headingLag(), 45);
    EXPECT_TRUE(chase.seesTheCar());
    // The turn ended at 5 s, which leaves two seconds to settle behind the new heading.
    chase.runTo(7);
    EXPECT_THAT(chase.at(), Near(chase.settled()));
    EXPECT_TRUE(chase.seesTheCar());
    EXPECT_EQ(chase.follow->entity().getComponent<Camera>()->fieldOfView(), FollowCamera::kCarFraming.fieldOfView);
    EXPECT_THAT(chase.errors, ElementsAre());
}

TEST(FollowCameraTest, SwingsRoundAtTheSamePaceWhateverTheFrameRate) {
    std::vector<Vec3> midTurn;
    // Four seconds are 96, 240 and 576 whole frames, so the runs end at the same game time and
    // differ only in step length.
    for (double frame : {1.0 / 24, 1.0 / 60, 1.0 / 144}) {
        Chase chase;
        chase.course->place = turningCourse;
        chase.runTo(4, frame);
        midTurn.push_back(chase.at());
    }
    // The coarsest rate is allowed twice the deviation of the 60 Hz run, both measured against the
    // finest.
    EXPECT_LT(Vec3::distance(midTurn[0], midTurn[2]), 0.1f);
    EXPECT_LT(Vec3::distance(midTurn[1], midTurn[2]), 0.05f);
}

TEST(FollowCameraTest, KeepsInFrontOfAWallOrAHillBehindTheTargetAndEasesOutOnceItIsGone) {
    struct Case {
        const char* what;
        std::function<Entity&(Chase&)> obstacle;
    };
    const Case cases[] = {
        {"a wall",
         [](Chase& c) -> Entity& {
             // The near face is at z = -2.8, just behind the car's box, which ends at -2.1, and
             // the wall rises to y = 5.
             return c.wall({0, 2, -3}, {12, 6, 0.4f});
         }},
        {"a hill rising steeply from 2 m behind",
         [](Chase& c) -> Entity& {
             // 21 samples over 20 m stand one metre apart, and row 10 lies under the car. Row 8
             // gives max(0, -2 + 2) = 0, row 7 gives 1 and row 0 gives 8, so the ground climbs a
             // metre per metre.
             std::vector<float> heights;
             for (int row = 0; row < 21; ++row)
                 for (int column = 0; column < 21; ++column)
                     heights.push_back(std::max(0.0f, -2.0f - (static_cast<float>(row) - 10)));
             Entity& hill = c.engine.createEntity("Hill");
             hill.addComponent<Collider>().setHeightfield(HeightGrid::make(20, 20, 21, 21, heights));
             return hill;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chase chase;
        Entity& obstacle = c.obstacle(chase);
        chase.runTo(1);
        // The unobstructed arm length, worked out from the camera's own settings, against which
        // the shortened one is measured.
        const float full = Vec3::distance(chase.settled(), chase.lookPoint());
        const float reach = Vec3::distance(chase.at(), chase.lookPoint());
        EXPECT_LT(reach, full - 1) << "pulled in";
        EXPECT_GT(reach, 1) << "no further than it must";
        EXPECT_TRUE(chase.seesTheCar());
        chase.engine.destroy(obstacle);
        // Only a tenth of a second after the obstacle goes, the arm must still be clearly short; a
        // camera that snapped back would fail here.
        chase.runTo(1.1f);
        EXPECT_LT(Vec3::distance(chase.at(), chase.lookPoint()), full - 0.3f) << "eases out";
        chase.runTo(4);
        EXPECT_THAT(chase.at(), Near(chase.settled()));
        EXPECT_THAT(chase.errors, ElementsAre());
    }
}

TEST(FollowCameraTest, DucksUnderWhatOnlyTheCameraMeetsAndRisesAgainOnceItIsBehind) {
    Chase chase;
    // A crown over the way behind the car, from 2 m up: the car's own look point stays beneath it.
    Entity& crown = chase.wall({0, 3.5f, -5}, {8, 3, 4});
    crown.getComponent<Collider>()->setLayer(kCameraLayer);
    chase.runTo(1);
    EXPECT_NEAR(Vec3::distance(chase.at(), chase.lookPoint()), chase.follow->distance, 0.05f) << "as far back as ever";
    EXPECT_NEAR(chase.at().y, chase.lookPoint().y, 0.05f) << "down at the look point's height";
    EXPECT_TRUE(chase.seesTheCar());
    chase.engine.destroy(crown);
    chase.runTo(1.1f);
    EXPECT_LT(chase.at().y, chase.settled().y - 0.3f) << "rises gently";
    chase.runTo(4);
    EXPECT_THAT(chase.at(), Near(chase.settled()));

    // A wall on the camera layer down to the ground leaves no way under: it pulls the camera in.
    const float full = Vec3::distance(chase.settled(), chase.lookPoint());
    Entity& hedge = chase.wall({0, 2, chase.car->transform().position().z - 3}, {12, 6, 0.4f});
    hedge.getComponent<Collider>()->setLayer(kCameraLayer);
    chase.runTo(4.2f);
    EXPECT_LT(Vec3::distance(chase.at(), chase.lookPoint()), full - 1) << "pulled in";
    EXPECT_TRUE(chase.seesTheCar());
    EXPECT_THAT(chase.errors, ElementsAre());
}

TEST(FollowCameraTest, LooksBackFromInFrontOfTheTargetWhileTheKeyIsHeldOrTheFlagIsSet) {
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "key" : "flag");
        Chase chase;
        // Turned away from the default heading, so a camera using world axes instead of the car's
        // would be caught.
        chase.car->transform().setRotation(Quat::angleAxis(90, Vec3::up()));  // facing +x
        chase.runTo(1);
        EXPECT_THAT(chase.at(), Near(chase.settled()));
        if (byKey) {
            chase.engine.input().actions().bind("LookBack", {"C", "PadLeftShoulder"});
            chase.engine.input().press("C");
        } else {
            chase.follow->lookBack = true;
        }
        // About three frames, too short for a gradual swing to the other side.
        chase.runTo(1.05f);
        EXPECT_TRUE(chase.follow->lookingBack());
        EXPECT_THAT(chase.at(), Near(chase.settled(+1))) << "at once, in front";
        EXPECT_TRUE(chase.seesTheCar());
        if (byKey)
            chase.engine.input().release("C");
        else
            chase.follow->lookBack = false;
        // The return is equally quick: behind the car again within another 0.05 s.
        chase.runTo(1.1f);
        EXPECT_THAT(chase.at(), Near(chase.settled()));
    }
}

// How far apart the largest and the smallest are.
float spread(const std::vector<float>& values) {
    // `values` must not be empty, since both iterators would then be the end and could not be
    // read.
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    return *most - *least;
}

TEST(FollowCameraTest, MovesWithTheCarAsDrawnBetweenPhysicsStepsAtSixtyFramesASecond) {
    Chase chase;
    auto& body = *chase.car->getComponent<RigidBody>();
    // With no course set, the body alone moves the car, at a constant 20 m/s once gravity is off.
    body.setKinematic(false);
    body.setUseGravity(false);
    body.setVelocity({0, 0, 20});
    // Lets the camera settle first, so the samples below hold steady following and not the
    // approach.
    chase.runTo(0.5f);
    std::vector<float> toDrawnCar, toSteppedCar, travel;
    for (int frame = 0; frame < 30; ++frame) {
        const Vec3 before = chase.at();
        chase.engine.step(1.0 / 60);
        // Where the car is drawn this frame, which can differ from the transform that physics last
        // stepped.
        const Vec3 drawnCar = DrawnPlacement::of(chase.engine.services()).position(chase.car->transform());
        toDrawnCar.push_back(Vec3::distance(chase.at(), drawnCar));
        toSteppedCar.push_back(Vec3::distance(chase.at(), chase.car->transform().position()));
        travel.push_back(Vec3::distance(before, chase.at()));
    }
    EXPECT_LT(spread(toDrawnCar), 1e-3f);
    EXPECT_LT(spread(travel), 1e-3f);  // a third of a metre every frame, though the car steps 50 times a second
    // 50 steps over 60 frames leave one frame in six without a step, while the others move the car
    // 20 / 50 = 0.4 m. The large spread shows that the stepped position really jumps, so the small
    // ones above mean something.
    EXPECT_GT(spread(toSteppedCar), 0.1f);
}

TEST(FollowCameraTest, AnotherFramingFollowsAPersonCloser) {
    Chase chase;
    chase.follow->frame(FollowCamera::kOnFootFraming);
    chase.runTo(1);
    EXPECT_THAT(chase.at(), Near(chase.settled()));
    // settled() reads the camera's own settings, so this line pins the numbers: 3.4 m back and 0.8
    // m up make an arm of about 3.49 m.
    EXPECT_NEAR(Vec3::distance(chase.at(), chase.lookPoint()), std::hypot(3.4f, 0.8f), 0.01f);
    EXPECT_EQ(chase.follow->entity().getComponent<Camera>()->fieldOfView(), 55);
}

TEST(FollowCameraTest, SettingsItCannotUseLeaveItWhereItIsWithOneErrorLine) {
    Chase chase;
    // Set before the first frame, so the camera has not yet left the origin.
    chase.follow->distance = NAN;
    // Some thirty frames run with the bad value, yet one line is expected.
    chase.runTo(0.5f);
    EXPECT_EQ(chase.at(), Vec3::zero());
    EXPECT_THAT(chase.errors,
                ElementsAre("FollowCamera on 'Camera' stays where it is: distance must be a finite number of 0 "
                            "or more metres, got nan"));
    chase.follow->distance = 5;
    // The distance is valid again, so the new complaint is about this field. 180 itself is already
    // outside the accepted range.
    chase.follow->fieldOfView = 180;
    chase.runTo(0.6f);
    EXPECT_EQ(chase.errors.size(), 2u);
    EXPECT_THAT(chase.errors.back(), testing::HasSubstr("fieldOfView must be between 0 and 180 degrees, got 180"));
    // With all settings usable the camera reaches its place within a tenth of a second and logs
    // nothing further.
    chase.follow->fieldOfView = 50;
    chase.runTo(0.7f);
    EXPECT_THAT(chase.at(), Near(chase.settled()));
    EXPECT_EQ(chase.errors.size(), 2u);
}

}  // namespace
