// The intro tour with its fades and the two outros.
#include "gameplay_fixture.h"
#include "platform/ui/image.h"

using ::testing::IsEmpty;

namespace {

// Builds a course with camera poses and one dummy car per vehicle, then steps the intro tour and
// the outros through time and checks which camera, screen or car is showing at each moment. The
// tour runs by itself from play(); an outro starts from LevelCompleted(), which fades to black
// first, or directly from RunCinematics() or LevelEndCinematics(). Many checks come in pairs, one
// frame before a change and one frame after, so a shift in a delay by a few frames fails them. The
// number of tour points, the level time and the on-foot level have to be set before play() builds
// the level.
engine::Entity& piece(engine::Scene& scene, const std::string& name, engine::Entity* parent = nullptr, bool active = true) {
    engine::Entity& e = scene.createEntity(name, parent ? &parent->transform() : nullptr);
    e.setActive(active);
    return e;
}

// Makes a child entity whose transform serves only as a camera or set pose. Position and angles
// are set after parenting.
engine::Ref<engine::Transform> pose(engine::Scene& scene, engine::Entity& parent, const std::string& name,
                                      engine::Vec3 position, engine::Vec3 euler) {
    engine::Entity& e = piece(scene, name, &parent);
    e.transform().setPosition(position);
    e.transform().setEulerAngles(euler);
    return e.transform();
}

class CinematicsTest : public GameplayFixture {
protected:
    CinematicsTest() {
        // Captures the fixture rather than the number of points, so tourPoints is read when play()
        // runs the hook and a test can still change it in its body.
        course = [this](engine::Scene& scene, game::GameController& c) {
            engine::Entity& tour = piece(scene, "TourPoints");
            // The points stand at x = 0, 100, 200 and 300, so the camera's x alone tells which one
            // it is on.
            for (int k = 0; k < tourPoints; ++k)
                c.levelInfo[0].CameraPositions.push_back(
                    pose(scene, tour, "Tour" + std::to_string(k), {static_cast<float>(100 * k), 50, 0}, {20, 0, 0}));
            c.levelInfo[0].LevelEndCinematicPosition = pose(scene, tour, "Outro", {7, 0, 9}, {0, 90, 0});
            // Index v has to match the vehicle's index, because the outro picks the dummy by the
            // selected vehicle. They start hidden under the level-end set.
            for (int v = 0; v < kVehicles; ++v)
                c.EndingSceneDummyCars.push_back(piece(scene, "DummyCar" + std::to_string(v), c.LevelEndScene.get(), false));
        };
    }
    float tourX() { return find("TourCamera").transform().position().x; }

    int tourPoints = 4;
};

// Counted from play(), the steps are 2 s on the first point, 4 s for each of the other three, 2 s
// until the camera goes off and 1 s until the objective: 2 + 12 + 2 + 1 = 17 s.
TEST_F(CinematicsTest, AFourPointTourOpensOnItsFirstPointShowsEachBehindFadesThenTheObjectiveAtNineteenSeconds) {
    play();  // the level opens with its tour, on its first point
    EXPECT_TRUE(active("TourCamera"));
    EXPECT_EQ(find("TourCamera").transform().position(), (engine::Vec3{0, 50, 0}));
    EXPECT_NEAR(find("TourCamera").transform().eulerAngles().x, 20, 1e-3);
    advance(2.0 - kDt);
    EXPECT_FALSE(active("Fade/BlackoutImage")) << "the first point in full view";
    frames(1);
    for (int point = 1; point <= 3; ++point) {
        SCOPED_TRACE(point);
        // Each pass is one cut of 4 s: black after 1 s, the camera on its new point by 2 s, the
        // picture clear by 3.25 s, and the rest in full view before the next fade.
        advance(1.0);
        EXPECT_GT(blackness(), 0.85f) << "the cut is behind black";
        advance(1.0);
        EXPECT_EQ(tourX(), 100.0f * static_cast<float>(point));
        advance(1.25);
        EXPECT_LT(blackness(), 0.15f) << "the point is in view";
        advance(0.75);
    }
    advance(2.0);
    EXPECT_FALSE(active("TourCamera"));
    EXPECT_FALSE(active("HUD/ObjectiveScreen"));
    advance(1.0);
    EXPECT_TRUE(active("HUD/ObjectiveScreen"));
    EXPECT_EQ(text("HUD/ObjectiveScreen/ObjectiveText"), "Objective 0");
    advance(1.0);
    EXPECT_FALSE(active("HUD/CharacterControllerScreen")) << "a level that starts in the vehicle has no walking card";
    EXPECT_THAT(faults(), IsEmpty());
}

TEST_F(CinematicsTest, ATourOfOnePointShowsItThenFadesToBlackAndBackAndShowsTheObjectiveAtFiveSeconds) {
    tourPoints = 1;
    play();
    EXPECT_EQ(find("TourCamera").transform().position(), (engine::Vec3{0, 50, 0})) << "not the world's origin";
    advance(2.0 - kDt);
    EXPECT_FALSE(active("Fade/BlackoutImage"));
    // One frame short of 4 s the tour camera is still on behind the black; the next frame switches
    // it off, and the objective follows 1 s later, at 5 s.
    advance(2.0);
    EXPECT_TRUE(active("TourCamera"));
    EXPECT_GT(blackness(), 0.85f);
    frames(1);
    EXPECT_FALSE(active("TourCamera"));
    advance(1.0);
    EXPECT_TRUE(active("HUD/ObjectiveScreen"));
    advance(2.25);
    EXPECT_LT(blackness(), 0.15f);
    EXPECT_FALSE(active("Fade/BlackoutImage"));
}

TEST_F(CinematicsTest, ALevelWithNoTourPointsOnlyFadesToBlackAndBackThenShowsTheObjectiveAtThreeSeconds) {
    tourPoints = 0;
    play();
    advance(2.0);
    EXPECT_FALSE(active("TourCamera"));
    advance(1.0);
    EXPECT_TRUE(active("HUD/ObjectiveScreen"));
}

TEST_F(CinematicsTest, SkippingTheTourClearsTheScreenAndBringsTheObjectiveUpAtOnceAndNothingOfTheTourFollows) {
    play();
    // The cut to the second point is done by 4 s, so the camera stands at x = 100 when the tour is
    // skipped.
    advance(5.0);  // at the second point
    controller().SkipIntroTour();
    EXPECT_FALSE(active("TourCamera"));
    EXPECT_TRUE(active("HUD/ObjectiveScreen"));
    EXPECT_FALSE(active("HUD/CharacterControllerScreen"));
    const float x = tourX();
    // Longer than the whole four-point tour, so a routine still running would have moved the
    // camera on.
    advance(20.0);
    EXPECT_EQ(tourX(), x) << "the tour's routine is over";
    EXPECT_LT(blackness(), 0.15f);
    controller().SkipIntroTour();  // nothing left to skip
    EXPECT_THAT(faults(), IsEmpty());
}

TEST_F(CinematicsTest, TheOutroSetWithVehicleTwoShowsTheThirdDummyAndRemovesTheLiveCarAndItsControls) {
    prefs.setInt("SelectedVehicle", 2);
    play();
    // Held from before the outro, so that the same car can be asked for its state after the set
    // has replaced it.
    engine::Ref<engine::Entity> car = vehicle();
    controller().RunCinematics();
    for (int v = 0; v < kVehicles; ++v) EXPECT_EQ(active("OutroSet/DummyCar" + std::to_string(v)), v == 2) << v;
    // The whole set is moved to the level's end pose, here the one named Outro in the course hook.
    EXPECT_EQ(find("OutroSet").transform().position(), (engine::Vec3{7, 0, 9}));
    EXPECT_FALSE(car->activeSelf());
    for (const char* path : {"FollowCamera", "HUD/DrivingControls", "HUD/DrivingControls/SteeringWheel",
                             "HUD/DrivingControls/Arrows"})
        EXPECT_FALSE(active(path)) << path;
    advance(4.0 - kDt);
    EXPECT_FALSE(active("HUD/CompleteScreen"));
    frames(1);
    EXPECT_TRUE(active("HUD/CompleteScreen"));
    EXPECT_THAT(faults(), IsEmpty());
}

TEST_F(CinematicsTest, AnOutroAlongsideTheCompletionShowsOneScreenAndOneAd) {
    play();
    const int largeBanners = largeBannerRequests();
    controller().LevelCompleted();
    controller().RunCinematics();
    // The result screen slows the clock to 0.01. The outro needs 4 s, 1.5 of which pass at normal
    // speed, so the other 2.5 take 250 s: 1.5 + 250 + 1 = 252.5.
    advance(1.5 + 2.5 / 0.01 + 1);  // past both, the second at the result screens' slowed clock
    EXPECT_TRUE(active("HUD/CompleteScreen"));
    EXPECT_EQ(largeBannerRequests(), largeBanners + 1);
    EXPECT_THAT(faults(), IsEmpty());
}

TEST_F(CinematicsTest, ReachingTheGoalFadesToTheOutroSetAndTheCompletionScreenFollowsOnceWhenItHasPlayed) {
    prefs.setInt("SelectedVehicle", 1);
    play();
    // Ends the tour first, so that its fades cannot mix with the black being measured here.
    controller().SkipIntroTour();
    engine::Ref<engine::Entity> car = vehicle();
    const int largeBanners = largeBannerRequests();
    controller().LevelCompleted();
    advance(1.0 - kDt);
    EXPECT_GT(blackness(), 0.7f);
    EXPECT_FALSE(active("OutroSet"));
    EXPECT_TRUE(car->activeSelf()) << "the car stays until the screen is black";
    frames(1);
    EXPECT_TRUE(active("OutroSet/DummyCar1"));
    EXPECT_FALSE(car->activeSelf());
    EXPECT_FALSE(active("FollowCamera"));
    advance(1.25);
    EXPECT_LT(blackness(), 0.15f) << "the outro comes up out of the black";
    EXPECT_FALSE(active("HUD/CompleteScreen")) << "not 1.5 s after the goal, with the outro playing";
    // The screen is due 5 s after the goal, 1 s of fade and 4 s of outro, and 2.25 s have passed
    // already. This stops one frame short of it.
    advance(5.0 - 2.25 - kDt);
    EXPECT_FALSE(active("HUD/CompleteScreen"));
    frames(1);
    EXPECT_TRUE(active("HUD/CompleteScreen"));
    controller().LevelCompleted();  // another pickup's completion, later: no second outro
    // At the slowed clock of 0.01 this is 150 + 500 = 650 s, enough for both a directly shown
    // screen (1.5 s) and a complete second outro (5 s) to appear if either had been started.
    advance(1.5 / 0.01 + 5.0 / 0.01);
    EXPECT_EQ(largeBannerRequests(), largeBanners + 1);
    EXPECT_THAT(faults(), IsEmpty());
}

TEST_F(CinematicsTest, ACountdownThatWouldRunOutDuringTheOutroHoldsAndTheLevelStaysWon) {
    // The goal comes 1 s in with about 2 s left, so a countdown that kept running would reach zero
    // well inside the 5 s before the completion screen.
    levelTime = 3;
    play();
    controller().SkipIntroTour();
    advance(1.0);
    controller().LevelCompleted();
    advance(6.0);
    EXPECT_TRUE(active("HUD/CompleteScreen"));
    EXPECT_FALSE(active("HUD/FailedScreen"));
    EXPECT_THAT(faults(), IsEmpty());
}

TEST_F(CinematicsTest, AFailureDuringTheOutroChangesNothingAndTheOutroPlaysToItsScreen) {
    play();
    controller().SkipIntroTour();
    const int failSounds = effectPlays("MissionFailed");
    controller().LevelCompleted();
    // Half way through the 1 s fade. The second failure comes at 1.5 s, when the set is already
    // up, so both stages of the outro are covered.
    advance(0.5);
    controller().levelFailed();  // the car still rolling in the black, into a danger zone say
    advance(1);
    EXPECT_TRUE(active("OutroSet"));
    controller().levelFailed();  // and while the outro plays
    advance(3.5);  // to the screen, 4 s after the outro came up
    EXPECT_TRUE(active("HUD/CompleteScreen"));
    EXPECT_FALSE(active("HUD/FailedScreen"));
    EXPECT_EQ(effectPlays("MissionFailed"), failSounds);
    EXPECT_THAT(faults(), IsEmpty());
}

TEST_F(CinematicsTest, OnALevelThatStartsOnFootTheWalkingCardFollowsTheObjectiveOnceItIsPutAway) {
    onFootLevel = 0;
    play();
    advance(19.0);  // the four-point tour and a second more: the objective is up
    ASSERT_TRUE(active("HUD/ObjectiveScreen"));
    advance(5.0);
    EXPECT_FALSE(active("HUD/CharacterControllerScreen")) << "not stacked with the objective, however long it is up";
    // Closing the objective is what lets the walking card up; time alone does not bring it, as the
    // 5 s before this show.
    find("HUD/ObjectiveScreen").setActive(false);
    frames(1);
    EXPECT_TRUE(active("HUD/CharacterControllerScreen"));
    EXPECT_THAT(faults(), IsEmpty());
}

TEST_F(CinematicsTest, AGoalReachedOnFootTakesTheWalkerAndItsControlsAwayBehindTheBlack) {
    onFootLevel = 0;
    play();
    controller().SkipIntroTour();
    // The walking card has to be up before the goal is reached, or its absence afterwards would
    // prove nothing.
    find("HUD/ObjectiveScreen").setActive(false);
    frames(1);
    ASSERT_TRUE(active("Character"));
    ASSERT_TRUE(active("HUD/CharacterControllerScreen"));
    controller().LevelCompleted();
    advance(1.0 + kDt);
    for (const char* path :
         {"Character", "CharacterCamera", "HUD/WalkingControls", "HUD/GetInButton", "HUD/CharacterControllerScreen"})
        EXPECT_FALSE(active(path)) << path;
    EXPECT_TRUE(active("OutroSet/DummyCar0"));
    EXPECT_THAT(faults(), IsEmpty());
}

TEST_F(CinematicsTest, TheOutroOnTheVehicleSwitchesOnItsTaggedChildrenOnly) {
    play();
    engine::Entity& car = *vehicle();
    engine::Entity& confetti = add("Confetti", &car);
    confetti.setTag("LevelEndCinematics");
    confetti.setActive(false);
    // Tagged like the confetti but a grandchild of the car. It has to stay off, since only direct
    // children are switched on.
    engine::Entity& deep = add("Deep", &add("Body", &car));
    deep.setTag("LevelEndCinematics");
    deep.setActive(false);
    const int completeSounds = effectPlays("MissionCompleted");
    controller().LevelEndCinematics();
    EXPECT_TRUE(confetti.activeSelf());
    EXPECT_FALSE(deep.activeSelf());
    EXPECT_EQ(effectPlays("MissionCompleted"), completeSounds + 1);
    // Started directly, this outro takes 5 s to its screen, where the one on the separate set
    // takes 4 s.
    advance(5.0 - kDt);
    EXPECT_FALSE(active("HUD/CompleteScreen"));
    frames(1);
    EXPECT_TRUE(active("HUD/CompleteScreen"));
}

}  // namespace
