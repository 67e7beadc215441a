// The cabin's buttons: the drive-wheel cycle and its indicators, the rear view of the selected vehicle,
// the siren with its light bar, getting in from on foot, and the store pages of the other games.
#include "gameplay/hud/horn_handler.h"
#include "gameplay/level/detect_the_carand_btn.h"
#include "gameplay/level/police_siren.h"
#include "gameplay_fixture.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using DriveMode = engine::CarController::DriveMode;

// Exercises the controls around the driver's seat by pressing them on the level controller and
// reading the result from the vehicle, the scene's active flags and the log. Tests set
// preferences, the on-foot level and the course hook before play(), because the level is built
// from them. Time then moves only through advance() and frames(), which lets the timed parts,
// getting in and the blinking siren, be sampled just before and just after a change. A second
// fixture adds a siren with two materials to the first vehicle and reads its state from their
// colours.
class CabinTest : public GameplayFixture {
protected:
    DriveMode driveMode() { return vehicle()->requireComponent<engine::CarController>().driveMode(); }
    // The order is front, rear, all, and the expected vectors in the tests are written in that
    // order.
    std::vector<bool> indicators() {
        return {active("Cabin/FrontWheelDrive"), active("Cabin/RearWheelDrive"), active("Cabin/AllWheelDrive")};
    }
    // Goes through the views of all the vehicles, not just the selected one, so a camera or plane
    // switched on for the wrong vehicle shows up in the list.
    std::vector<std::string> rearViewsOn() {
        std::vector<std::string> on;
        for (int v = 0; v < kVehicles; ++v)
            for (const std::string name : {"RearCamera", "RearViewPlane"})
                if (active("Cabin/" + name + std::to_string(v))) on.push_back(name + std::to_string(v));
        return on;
    }
};

TEST_F(CabinTest, EachPressOfTheDriveModeButtonGoesRearAllFrontWithOneIndicatorLit) {
    play();
    ASSERT_EQ(driveMode(), DriveMode::Front);
    struct Press {
        DriveMode mode;
        std::vector<bool> lit;
    };
    // The fourth press repeats the first, which shows that the cycle wraps round after front-wheel
    // drive.
    const Press presses[] = {{DriveMode::Rear, {false, true, false}},
                             {DriveMode::All, {false, false, true}},
                             {DriveMode::Front, {true, false, false}},
                             {DriveMode::Rear, {false, true, false}}};
    for (const Press& press : presses) {
        controller().WheelDriveWrapper();
        EXPECT_EQ(driveMode(), press.mode);
        EXPECT_EQ(indicators(), press.lit);
    }
}

TEST_F(CabinTest, AModeOutsideTheCycleGivesFrontWheelDriveAndLeavesTheIndicators) {
    play();
    // One press moves the car to rear-wheel drive with the middle indicator lit. Without it the
    // car would already be in front-wheel drive, and the first mode outside the cycle would show
    // no change.
    controller().WheelDriveWrapper();
    for (int outside : {0, 4, -1}) {
        controller().WHeelDrive(outside);
        EXPECT_EQ(driveMode(), DriveMode::Front) << outside;
        EXPECT_EQ(indicators(), (std::vector<bool>{false, true, false})) << outside;
    }
}

TEST_F(CabinTest, TheRearViewTogglesTheSelectedVehiclesCameraAndPlaneOnly) {
    prefs.setInt("SelectedVehicle", 3);
    play();
    controller().ToggleRearCamera();
    EXPECT_THAT(rearViewsOn(), ElementsAre("RearCamera3", "RearViewPlane3"));
    controller().ToggleRearCamera();
    EXPECT_THAT(rearViewsOn(), IsEmpty());
}

TEST_F(CabinTest, GettingInStartsTheCountdownWithTheFullTimeAtThatMoment) {
    onFootLevel = 2;
    course = [](engine::Scene& scene, game::GameController& c) {
        // Parented to the level's own object, so the volume is shown and hidden together with that
        // level.
        engine::Entity& volume = scene.createEntity("GetIn", &c.levelInfo[2].parentLevelObject->transform());
        volume.addComponent<game::DetectTheCarandBtn>().GoInsidertheCarBtn = c.GoinsideTheCarBtn;
    };
    prefs.setInt("SelectedLevel", 2);
    play();
    takeOver();
    advance(10);
    ASSERT_FALSE(timer().isRunning) << "the walk to the vehicle is not timed";
    EXPECT_EQ(controller().levelSeconds(), 0);
    EXPECT_FALSE(vehicle()->requireComponent<engine::CarController>().driverAboard()) << "it waits, braked";
    controller().SitInCarButtonPressed();
    EXPECT_FALSE(active("Levels/Disabled2")) << "switched off at the press";
    // The switch falls between 1.7 s and 1.9 s after the press. The checks on either side pin it
    // there, and they are why the countdown may have lost at most 0.2 s when it is read.
    advance(1.7);
    EXPECT_TRUE(active("Character"));
    EXPECT_GT(blackness(), 0.85f) << "the switch happens behind black";
    advance(0.2);
    EXPECT_FALSE(active("Character"));
    EXPECT_FALSE(active("HUD/WalkingControls"));
    EXPECT_FALSE(active("CharacterCamera"));
    EXPECT_TRUE(active("HUD/DrivingControls"));
    EXPECT_TRUE(active("FollowCamera"));
    EXPECT_TRUE(active("Levels/Level2"));
    EXPECT_TRUE(timer().isRunning);
    EXPECT_NEAR(timer().CurrentTime, levelTime, 0.2);
    EXPECT_LT(controller().levelSeconds(), 0.2) << "the level's clock starts with the countdown, at the switch";
    EXPECT_TRUE(vehicle()->requireComponent<engine::CarController>().takesInput());
    EXPECT_LT(engine::Vec3::distance(vehiclePosition(), startOf(0, 2)), 1e-3f);
    advance(2.0);
    EXPECT_LT(blackness(), 0.15f) << "and the screen clears after it";
}

TEST_F(CabinTest, GettingInDuringFreeDriveMovesNothingAndStartsNoCountdown) {
    onFootLevel = 2;
    prefs.setInt("SelectedLevel", 2);
    prefs.setInt("FreeMode", 1);
    play();
    const engine::Vec3 parked = vehiclePosition();
    controller().SitInCarButtonPressed();
    // Longer than the 1.9 s within which the switch happens on a timed level, so a switch here
    // would have shown by now.
    advance(2.5);
    EXPECT_TRUE(active("FollowCamera"));
    EXPECT_FALSE(active("Levels/Level2"));
    EXPECT_LT(engine::Vec3::distance(vehiclePosition(), parked), 1.0f);
    EXPECT_FALSE(timer().isRunning);
}

TEST_F(CabinTest, TheStoreLinksOpenTheOtherGamesPagesAndAMissingOneIsAnError) {
    play();
    controller().Crossadpromotionlinkgp();
    controller().CrosspromotionOstrande();
    // Has to be an ASSERT, as the next statement reads entries 0 and 1 of the list.
    ASSERT_GE(settings.app.otherGames.size(), 2u);
    EXPECT_THAT(device.urlOpener.opened(), ElementsAre(settings.storePage(settings.app.otherGames[0]),
                                                       settings.storePage(settings.app.otherGames[1])));
    // With one entry left the second link has no page. The message counts from 1, so index 1 is
    // reported as game 2, and the opener still holds just the two earlier pages.
    settings.app.otherGames.resize(1);
    controller().CrosspromotionOstrande();
    EXPECT_EQ(device.urlOpener.opened().size(), 2u);
    EXPECT_THAT(errors(), Contains(HasSubstr("no store page for game 2")));
}

class SirenTest : public GameplayFixture {
protected:
    SirenTest() {
        course = [this](engine::Scene&, game::GameController& c) {
            // The original builder is copied out before the field is replaced. The new one calls
            // that copy and then adds the siren; calling the field itself would recurse without
            // end.
            auto fill = c.vehicleArray[0].build;
            c.vehicleArray[0].build = [fill, this](engine::Entity& car) {
                fill(car);
                car.addComponent<game::PoliceSiren>().siren = {red, blue};
            };
        };
        red->setColor(engine::Material::kMainColor, {1, 0, 0, 1});
        blue->setColor(engine::Material::kMainColor, {0, 0, 1, 1});
        // White differs from both main colours, so lit() reads false until something writes the
        // main colour into the emission.
        for (auto& light : {red, blue}) light->setColor(engine::Material::kEmissionColor, {1, 1, 1, 1});
    }
    // A light counts as on when its emission equals its main colour. Each call also checks that
    // red and blue agree, so a test fails if just one of them changes.
    bool lit() {
        const bool on = red->getColor(engine::Material::kEmissionColor) == red->getColor(engine::Material::kMainColor);
        EXPECT_EQ(on, blue->getColor(engine::Material::kEmissionColor) == blue->getColor(engine::Material::kMainColor));
        return on;
    }
    // Member initialisers run before the constructor body, so both materials exist by the time it
    // colours them.
    std::shared_ptr<engine::Material> red = std::make_shared<engine::Material>("Red");
    std::shared_ptr<engine::Material> blue = std::make_shared<engine::Material>("Blue");
};

TEST_F(SirenTest, TheLightsStartOffAndBlinkEveryFifthOfASecondUntilStoppedAtOnce) {
    play();
    EXPECT_FALSE(lit());
    controller().sirenLightbuttonPressed();
    EXPECT_TRUE(controller().isSirenLight);
    EXPECT_EQ(plays("Controller/SirenSound"), 1);
    std::vector<bool> seen;
    for (int i = 0; i < 5; ++i) {
        // Samples fall midway between changes: at 0.1, 0.3, 0.5, 0.7 and 0.9 s, with a change at
        // each 0.2 s, they read off, on, off, on, off.
        advance(0.1);
        seen.push_back(lit());
        advance(0.1);
    }
    EXPECT_THAT(seen, ElementsAre(false, true, false, true, false));
    // This is 1.1 s after the start, inside a lit phase, so the stop that follows has a light to
    // put out.
    advance(0.1);
    ASSERT_TRUE(lit());
    controller().sirenLightbuttonPressed();
    EXPECT_FALSE(lit());
    EXPECT_FALSE(controller().isSirenLight);
    advance(1);
    EXPECT_FALSE(lit()) << "no routine is left to light them";
}

TEST_F(SirenTest, StoppingRightAfterStartingOrAfterTwoStartsLeavesTheLightsOff) {
    play();
    auto& siren = vehicle()->requireComponent<game::PoliceSiren>();
    siren.PlaySiren();
    siren.PlaySiren();
    // Stops before the first change at 0.2 s. A routine left over from either start would light
    // the lamps during the second that follows.
    advance(0.1);
    siren.StopSiren();
    advance(1);
    EXPECT_FALSE(lit());
}

TEST_F(SirenTest, ABlackLightBlinksUnseen) {
    // With a black main colour the lit and unlit emission are the same, so lit() could not tell
    // them apart and the test reads the colour directly. Six samples, 0.1 s apart, cover both
    // phases.
    red->setColor(engine::Material::kMainColor, {0, 0, 0, 1});
    play();
    vehicle()->requireComponent<game::PoliceSiren>().PlaySiren();
    for (int i = 0; i < 6; ++i) {
        advance(0.1);
        EXPECT_EQ(red->getColor(engine::Material::kEmissionColor), (engine::Color{0, 0, 0, 1}));
    }
}

TEST_F(CabinTest, TheHornPlaysFromItsStartAndItsReleaseOnlyLogs) {
    play();
    engine::Entity& horn = add("Horn");
    horn.addComponent<engine::SoundSource>().setClip(game::GameClips::keyHit());
    auto& handler = horn.addComponent<game::HornHandler>();
    frames(1);
    handler.PlayHornSound();
    // The second press comes while the clip may still be sounding and must count as a new play.
    handler.PlayHornSound();
    EXPECT_EQ(plays("Horn"), 2);
    handler.StopHornSound();
    handler.OnPointerUp();
    EXPECT_THAT(infos(), Contains("OnPointerup"));
    EXPECT_THAT(faults(), IsEmpty());
}

}  // namespace
