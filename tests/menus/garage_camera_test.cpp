/*
 * Runs the garage's two camera movers through simulated time and checks where they come to rest.
 * One brings the main camera to the pose belonging to the garage's current vehicle index; the
 * other carries a rig around a loop of viewpoints, one travel per call. The poses ride with the
 * rig, so a rig travel shifts the follower's goals too. The tests enter the garage first, because
 * the movers are looked up in the loaded scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "menus/garage/camera_movement.h"
#include "menus/garage/garage_camera_movement.h"
#include "menus/garage_fixture.h"

namespace {

using engine::Vec3;

// The angle between two rotations, in degrees.
float degreesBetween(engine::Quat a, engine::Quat b) {
    // Only the forward directions are compared, so roll does not count. Rounding can push the dot
    // product of two equal directions just past 1, where acos gives NaN; the clamp prevents that.
    const float cosine = std::clamp(Vec3::dot(a * Vec3::forward(), b * Vec3::forward()), -1.0f, 1.0f);
    return std::acos(cosine) * 180 / 3.14159265f;
}

class GarageCameraTest : public GarageFixture {
protected:
    game::CameraMovement& follow() { return *engine.findObjectOfType<game::CameraMovement>(); }
    game::GarageCameraMovement& rig() { return *engine.findObjectOfType<game::GarageCameraMovement>(); }
    Vec3 rigAt() { return rig().CameraPosition->transform().position(); }
    Vec3 viewpoint(int i) { return rig().CameraCarPositions[i]->position(); }
};

TEST_F(GarageCameraTest, TheCameraSettlesOnThePoseOfEachVehicleShown) {
    game::Carselection& garage = enterGarage();
    // Going back from vehicle 0, the five steps show 4, 3, 2, 1 and 0, so the wrap is covered as
    // well.
    for (int step = 0; step < 5; ++step) {
        garage.PrevVehicle();
        advance(4);
        const engine::Transform& pose = *follow().camPositions[garage.vehicleIndex];
        const engine::Transform& camera = follow().MainCam->transform();
        EXPECT_LT(Vec3::distance(camera.position(), pose.position()), 0.1f) << garage.vehicleIndex;
        EXPECT_LT(degreesBetween(camera.rotation(), pose.rotation()), 2.0f) << garage.vehicleIndex;
    }
}

TEST_F(GarageCameraTest, WithoutSpeedTheCameraStaysPut) {
    game::Carselection& garage = enterGarage();
    follow().speed = 0;
    const Vec3 before = follow().MainCam->transform().position();
    garage.NextVehicle();
    advance(3);
    EXPECT_EQ(follow().MainCam->transform().position(), before);
}

TEST_F(GarageCameraTest, TheRigTravelsToEachViewpointAndWrapsPastTheStart) {
    enterGarage();
    EXPECT_EQ(rigAt(), viewpoint(0));
    const int count = rig().CameraCarPositions.size();
    // Viewpoint 3 shares its place with 0, so the step after 3 leads to 1.
    for (int expected : {1, 2, 3, 1, 2}) {
        rig().ChangeCameraPositiontoNextVehicle();
        // Length over speed gives the travel time; the extra quarter second leaves room for the
        // arrival, which is compared exactly.
        const double seconds = rig().journeyLength / rig().speed;
        advance(seconds + 0.25);
        EXPECT_EQ(rigAt(), viewpoint(expected)) << expected;
        EXPECT_FALSE(rig().MakeMovement) << "the travel ends on the viewpoint";
        EXPECT_LE(rig().NextPosition, count);
    }
}

TEST_F(GarageCameraTest, BackwardsItWrapsTooAndSkipsTheViewpointItStandsOn) {
    enterGarage();
    // The last viewpoint stands where the start does, so back from the start is the one before it.
    ASSERT_EQ(viewpoint(3), viewpoint(0));
    for (int expected : {2, 1, 3, 2}) {
        rig().ChangeCameraPositiontoPreviousVehicle();
        EXPECT_GT(rig().journeyLength, 0) << expected;
        advance(rig().journeyLength / rig().speed + 0.25);
        EXPECT_EQ(rigAt(), viewpoint(expected)) << expected;
    }
    rig().ChangeCameraPositiontoNextVehicle();
    advance(rig().journeyLength / rig().speed + 0.25);
    EXPECT_EQ(rigAt(), viewpoint(3));
}

TEST_F(GarageCameraTest, ATravelOfNoLengthEndsAtOnceWithTheRigInPlace) {
    enterGarage();
    // With viewpoint 1 moved onto the start, the first travel has length 0, and dividing by that
    // length could turn the position into NaN.
    rig().CameraCarPositions[1]->setPosition(viewpoint(0));
    rig().ChangeCameraPositiontoNextVehicle();
    EXPECT_EQ(rig().journeyLength, 0);
    EXPECT_FALSE(rig().MakeMovement);
    EXPECT_EQ(rig().NextPosition, 2);
    frames(2);
    const Vec3 at = rigAt();
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y) || std::isnan(at.z));
    EXPECT_EQ(at, viewpoint(0));
}

TEST_F(GarageCameraTest, TheVehiclePosesRideWithTheRigAndKeepTheirVehicleInView) {
    game::Carselection& garage = enterGarage();
    const Vec3 before = follow().camPositions[0]->position();
    rig().ChangeCameraPositiontoNextVehicle();
    advance(3);
    const engine::Transform& pose = *follow().camPositions[0];
    EXPECT_NEAR(pose.position().y - before.y, viewpoint(1).y - viewpoint(0).y, 1e-4);
    const Vec3 toVehicle = (garage.Vehicles[0]->transform().position() - pose.position()).normalized();
    // The dot product of two unit vectors exceeds cos 15°, about 0.966, when they are less than 15
    // degrees apart.
    EXPECT_GT(Vec3::dot(pose.forward(), toVehicle), std::cos(15 * 3.14159265f / 180));
}

}  // namespace
