// Level set-up from what the menus stored: which world, level, vehicle and controls, on foot or driving,
// free drive, and what a stored index that fits no list leaves behind.
#include <algorithm>

#include "frame/vehicle_ownership.h"
#include "gameplay_fixture.h"
#include "platform/engine/inspector.h"
#include "platform/vehicle/vehicle_controls.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using DriveMode = engine::CarController::DriveMode;

// Writes stored choices, lets `play` set the level up from them and looks at what came of it: the
// vehicle and its pose, the roots, cameras and controls that are active, the timer, and the lines
// logged. Stored values outlive a `play`, so a test that loops over cases writes each value it
// depends on again or puts it back afterwards. The inspector test at the end builds on the same
// fixture and reads and changes the controller of a running level.
class StartupTest : public GameplayFixture {
protected:
    DriveMode driveMode() { return vehicle()->requireComponent<engine::CarController>().driveMode(); }
    // Compares by distance with a small tolerance, since a placed position may differ from the
    // expected one by float rounding.
    bool vehicleAt(engine::Vec3 at) { return engine::Vec3::distance(vehiclePosition(), at) < 1e-4f; }
};

TEST_F(StartupTest, AnEmptyStorePlaysTheFirstLevelOfTheFirstSetWithTheFirstVehicleAndArrows) {
    play();
    EXPECT_EQ(vehicle()->name(), "Vehicle0");
    EXPECT_TRUE(vehicleAt(startOf(0, 0)));
    EXPECT_NEAR(vehicle()->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(driveMode(), DriveMode::Front) << "whatever the template says";
    EXPECT_EQ(controller().currentLevelNo, 0);
    EXPECT_TRUE(active("BigWorld/Ground"));
    EXPECT_TRUE(active("Levels/Level0"));
    EXPECT_FALSE(active("Levels/Level1"));
    EXPECT_TRUE(active("Levels/Enabled0"));
    EXPECT_FALSE(active("Levels/Enabled1"));
    // The text is already filled in while the screen itself is still hidden.
    EXPECT_FALSE(active("HUD/ObjectiveScreen"));
    EXPECT_EQ(text("HUD/ObjectiveScreen/ObjectiveText"), "Objective 0");
    EXPECT_EQ(timerText(), "01:30");
    EXPECT_TRUE(active("HUD/DrivingControls/Arrows"));
    EXPECT_FALSE(active("HUD/DrivingControls/SteeringWheel"));
    EXPECT_TRUE(active("FollowCamera"));
    EXPECT_FALSE(active("OutroSet"));
    // The default of -1 tells a missing value from a stored one: reading 0 shows that set-up wrote
    // the choice into the empty store.
    EXPECT_EQ(prefs.getInt("CarControls", -1), 0);
    EXPECT_FALSE(engine::VehicleControls::useSteeringWheel);
    EXPECT_THAT(errors(), IsEmpty());
    EXPECT_THAT(infos(), Contains("ENVIRONMENT TYPE 000"));
}

TEST_F(StartupTest, EachLevelSetTakesItsOwnStartPoseAndRootButTheSharedRecord) {
    struct Case {
        int set;
        const char* levelKey;
        const char* world;
        const char* setRoot;  // nullptr: level set 0 has only the shared root
        float yaw;
    };
    // Each set reads its level from a key of its own, and each yaw differs, so a pose taken from
    // the wrong set shows in the angle as well as in the position.
    const Case cases[] = {{0, "SelectedLevel", "BigWorld", nullptr, 90},
                          {1, "SelectedLevelNew", "TrackWorld", "Levels/TrackLevel3", 180},
                          {2, "SelectedLevelNew2", "MountainWorld", "Levels/MountainLevel3", 270}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        prefs.setInt("EnvironmentType", c.set);
        prefs.setInt(c.levelKey, 3);
        play();
        EXPECT_TRUE(vehicleAt(startOf(c.set, 3)));
        // The angle may come back negative; adding 360 before the remainder turns -90 into 270 and
        // leaves 90 at 90.
        EXPECT_NEAR(std::fmod(vehicle()->transform().eulerAngles().y + 360, 360), c.yaw, 1e-3);
        EXPECT_TRUE(active(std::string(c.world) + "/Ground"));
        EXPECT_TRUE(active("Levels/Level3")) << "the shared record's root is active in every set";
        if (c.setRoot) {
            EXPECT_TRUE(active(c.setRoot));
        }
        EXPECT_EQ(text("HUD/ObjectiveScreen/ObjectiveText"), "Objective 3");
        EXPECT_THAT(errors(), IsEmpty());
        // The line is expected once for set 0 and not at all for the others, which relies on
        // `infos()` holding only the lines of the latest `play`.
        EXPECT_EQ(std::ranges::count(infos(), std::string("ENVIRONMENT TYPE 033")), c.set == 0 ? 1 : 0);
        // Puts this set's level back to the first, so that no case leaves its choice behind for
        // the next.
        prefs.setInt(c.levelKey, 0);
    }
}

TEST_F(StartupTest, TheStoredVehicleAndSteeringWheelAreUsed) {
    prefs.setInt("SelectedVehicle", 3);
    // 7 is neither of the two stored forms: set-up takes it as the wheel and writes it back as 1.
    prefs.setInt("CarControls", 7);
    play();
    EXPECT_EQ(vehicle()->name(), "Vehicle3");
    EXPECT_TRUE(active("HUD/DrivingControls/SteeringWheel"));
    EXPECT_FALSE(active("HUD/DrivingControls/Arrows"));
    EXPECT_EQ(prefs.getInt("CarControls"), 1);
    EXPECT_TRUE(engine::VehicleControls::useSteeringWheel);
    // The flag is static and outlives the scene, so leaving it on would carry the wheel into later
    // tests of the same process.
    engine::VehicleControls::useSteeringWheel = false;
}

// Sold as the shipped garage sells them: the first free, the others for coins.
TEST_F(StartupTest, AVehicleThePlayerDoesNotOwnIsNotDrivenButTheLastOneTheyOwn) {
    vehiclePrices = {0, 2000, 5000, 8000, 12000};
    struct Case {
        int stored;
        std::vector<int> bought;
        int driven;
    };
    // An owned choice stays, as with 1 when 1 and 4 are bought. Otherwise the highest owned index
    // is driven, even above the stored one: 2 with 1 and 3 bought gives 3. Indexes off the list, 7
    // and -1, go the same way, and vehicle 0 is free, so there is one to fall back on.
    const Case cases[] = {
        {0, {}, 0}, {4, {}, 0}, {4, {4}, 4}, {3, {1, 2}, 2}, {1, {1, 4}, 1}, {2, {1, 3}, 3}, {7, {1}, 1}, {-1, {}, 0},
    };
    for (int freeMode : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("stored " + std::to_string(c.stored) + ", free mode " + std::to_string(freeMode));
            // All the purchases are cleared before this case's own are set, because those of the
            // case before are still in the store.
            for (int v = 0; v < kVehicles; ++v) prefs.setInt(game::VehicleOwnership::purchaseKey(v), 0);
            for (int v : c.bought) prefs.setInt(game::VehicleOwnership::purchaseKey(v), 1);
            prefs.setInt("SelectedVehicle", c.stored);
            prefs.setInt("FreeMode", freeMode);
            play();
            EXPECT_EQ(vehicle()->name(), "Vehicle" + std::to_string(c.driven));
            EXPECT_EQ(prefs.getInt("SelectedVehicle"), c.driven) << "an old save keeps no vehicle it never bought";
            // A message is expected only when the stored choice had to be replaced; it names both
            // the old index and the one driven.
            const std::vector<std::string> expected =
                c.stored == c.driven ? std::vector<std::string>{}
                                     : std::vector<std::string>{"GameController: the stored \"SelectedVehicle\" " +
                                                                std::to_string(c.stored) +
                                                                " is no vehicle the player owns; driving vehicle " +
                                                                std::to_string(c.driven)};
            // Only lines about this key are compared, so other errors do not decide this test.
            std::vector<std::string> said;
            for (const std::string& line : errors())
                if (line.find("SelectedVehicle") != std::string::npos) said.push_back(line);
            EXPECT_EQ(said, expected);
        }
    }
}

TEST_F(StartupTest, FreeDriveStartsAtTheSetsFreePoseWithNoLevelAndNoCountdown) {
    prefs.setInt("FreeMode", 1);
    prefs.setInt("EnvironmentType", 1);
    play();
    EXPECT_TRUE(controller().isFreeMode);
    EXPECT_TRUE(vehicleAt({0, 1, -100}));
    // Set-up for a level switches the drive to Front, so Rear here shows that free drive leaves it
    // alone.
    EXPECT_EQ(driveMode(), DriveMode::Rear) << "free drive keeps the template's drive";
    for (int i = 0; i < kLevels; ++i) {
        // Both roots are checked for each level, since a level of this set would switch on the
        // shared one and its own.
        EXPECT_FALSE(active("Levels/Level" + std::to_string(i)));
        EXPECT_FALSE(active("Levels/TrackLevel" + std::to_string(i)));
    }
    EXPECT_FALSE(timer().isRunning);
    EXPECT_TRUE(active("HUD/DrivingControls"));
    EXPECT_TRUE(errors().empty());
}

TEST_F(StartupTest, ALevelThatStartsOnFootLeavesTheVehicleWaitingAndTheCountdownUnstarted) {
    // Set before `play`, as the scene is built with the chosen level starting on foot.
    onFootLevel = 2;
    for (int freeMode : {0, 1}) {
        SCOPED_TRACE(freeMode);
        prefs.setInt("FreeMode", freeMode);
        prefs.setInt("SelectedLevel", 2);
        play();
        // The vehicle is not moved to the level's start pose: in free drive it waits at the set's
        // free pose, otherwise where the template stands.
        EXPECT_TRUE(vehicleAt(freeMode ? engine::Vec3{0, 0, -100} : templatePose(0)));
        EXPECT_FALSE(timer().isRunning);
        EXPECT_EQ(timerText(), "");
        EXPECT_TRUE(active("Character"));
        EXPECT_TRUE(active("CharacterCamera"));
        EXPECT_TRUE(active("HUD/WalkingControls"));
        EXPECT_FALSE(active("HUD/DrivingControls"));
        EXPECT_FALSE(active("FollowCamera"));
        engine::Transform& character = find("Character").transform();
        EXPECT_EQ(character.position(), (engine::Vec3{1, 0, 2}));
        EXPECT_NEAR(character.eulerAngles().y, 45, 1e-3);
        // Free drive also begins on foot here, but without the level's root.
        EXPECT_EQ(active("Levels/Level2"), freeMode == 0);
    }
}

// The tour, its fades and the objective are no part of the player's time: nothing moves by their input
// and the countdown shows the level's full time until the objective is put away.
TEST_F(StartupTest, TheCountdownAndTheControlsWaitUntilThePlayerPutsTheObjectiveAwayAfterTheTour) {
    play();
    // Looks the vehicle up on each call, so every check sees its present state.
    auto aboard = [this] { return vehicle()->requireComponent<engine::CarController>().takesInput(); };
    EXPECT_EQ(timerText(), "01:30");
    EXPECT_FALSE(timer().isRunning);
    EXPECT_FALSE(aboard());
    // Twenty seconds go by without being charged to the player: the time left is still the full
    // `levelTime` and the level's seconds are still 0.
    advance(20);  // the tour is over and its objective has stood for a while
    ASSERT_TRUE(active("HUD/ObjectiveScreen"));
    EXPECT_EQ(timer().CurrentTime, levelTime);
    EXPECT_EQ(controller().levelSeconds(), 0);
    EXPECT_FALSE(aboard());
    controller().objectiveScreen->setActive(false);  // its Start button
    // Hiding the screen does not start the countdown by itself; the checks come after a frame in
    // which the change can be seen.
    frames(1);
    EXPECT_TRUE(timer().isRunning);
    EXPECT_TRUE(aboard());
    advance(1);
    EXPECT_EQ(timerText(), "01:29");
    advance(11);
    // One second and then eleven have passed since the countdown began, hence about 12000 ms.
    // Counting from the load would add the 20 seconds of the tour.
    controller().LevelCompleted();
    EXPECT_NEAR(controller().levelRunTimeMs, 12000, 20) << "the run's time counts from the countdown's start";
}

TEST_F(StartupTest, AnOnFootLevelWithNoVehicleToGetIntoStartsItsCountdownWhenThePlayerCanFirstWalk) {
    onFootLevel = 2;
    prefs.setInt("SelectedLevel", 2);
    play();
    // Time passing is not enough to start the countdown; it has to wait for `takeOver`, and then
    // begins from the full time.
    advance(5);
    EXPECT_FALSE(timer().isRunning);
    takeOver();
    EXPECT_TRUE(timer().isRunning);
    EXPECT_EQ(timer().CurrentTime, levelTime);
    EXPECT_EQ(timerText(), "01:30");
    advance(1);
    EXPECT_EQ(timerText(), "01:29");
}

TEST_F(StartupTest, AStoredIndexThatFitsNoListEndsStartUpWithOneErrorAndThePauseScreenStillLeads) {
    struct Case {
        const char* key;
        int value;
        const char* error;
    };
    // The two values fail at different points, one as a position in the list of 10 levels and the
    // other as a choice of set, but each must leave exactly one error.
    const Case cases[] = {
        {"SelectedLevel", 12, "index 12 is outside a list of 10"},
        {"EnvironmentType", 5, "GameController: the stored level set 5 is not one of 0, 1 and 2; no world or level is set up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        prefs.setInt(c.key, c.value);
        play();
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_THAT(errors()[0], HasSubstr(c.error));
        EXPECT_FALSE(timer().isRunning) << "no countdown can fail a level that never started";
        auto& buttons = *engine.findObjectOfType<game::GamePlayButtonHandler>();
        // Pause and the way home are tried on the half-built level, since they are how the player
        // gets out of it.
        buttons.PauseBtnClicked();
        EXPECT_TRUE(active("HUD/PauseScreen"));
        buttons.BackToHomeBtnClicked();
        frames(1);
        EXPECT_EQ(scene(), "Loading");
        // Pausing slowed the clock, so leaving has to put the scale back to 1, or the loading
        // scene would crawl.
        EXPECT_EQ(timeScale(), 1);
        // The loading scene stands for 8 seconds; the extra step carries the clock past that edge.
        advance(8 + kDt);
        EXPECT_EQ(scene(), "MainMenu");
        // Cleared so that the next case meets only its own bad value.
        prefs.setInt(c.key, 0);
    }
}

}  // namespace

namespace {

// What the automation driver reads and writes of the controller, through its inspector.
class ControllerInspectorTest : public StartupTest {};

TEST_F(ControllerInspectorTest, LevelRecordsReadAsObjectsAndWriteBackStrictly) {
    play();
    engine::Inspector in(controller());
    // `describe` fills the inspector with the controller's fields and operations, so it has to run
    // before any of them can be found.
    controller().describe(in);
    const engine::json records = in.findField("levelInfo")->get();
    ASSERT_EQ(records.size(), 10u);
    EXPECT_EQ(records[2]["ObjectiveText"], "Objective 2");
    EXPECT_EQ(records[2]["levelTime"], 90);
    // References to entities read as objects with a path, while a plain entity field such as
    // `BiggerEnvironment` compares equal to its path alone.
    EXPECT_EQ(records[2]["parentLevelObject"]["path"], "Levels/Level2");
    EXPECT_EQ(records[2]["currentLevelPlayerVehicle"], 0);
    EXPECT_EQ(in.findField("vehicleArray")->get()[4], "Vehicle4");
    EXPECT_EQ(in.findField("BiggerEnvironment")->get(), "BigWorld");

    const engine::json first = {{"vehiclePosition", "Poses/Start0_0"}, {"parentLevelObject", "Levels/Level0"}};
    const engine::json second = {{"ObjectiveText", "Reach the barn"},
                                 {"levelTime", 45},
                                 {"parentLevelObject", "Levels/Level1"},
                                 {"CameraPositions", {"Poses/Free0"}}};
    // Writing replaces the whole list, so ten records become two, and the paths in them are
    // resolved to the scene's own objects.
    in.findField("levelInfo")->set({first, second});
    ASSERT_EQ(controller().levelInfo.size(), 2);
    EXPECT_EQ(controller().levelInfo[1].ObjectiveText, "Reach the barn");
    EXPECT_EQ(controller().levelInfo[1].CameraPositions[0].get(), &find("Poses/Free0").transform());
    EXPECT_FALSE(controller().levelInfo[1].vehiclePosition) << "a field left out takes its default";

    // The first record is good and only the second has a misspelt key, yet neither may be applied:
    // the whole value is checked before the list changes.
    EXPECT_THROW(in.findField("levelInfo")->set({first, {{"levelTim", 45}}}), engine::JsonValueError);
    EXPECT_EQ(controller().levelInfo[1].levelTime, 45) << "a refused write changes nothing";

    // The first record written above gives level 0 the pose "Poses/Start0_0", so the entity passed
    // in has to end up there and not at its own former place.
    in.findOperation("initLevel")->call(engine::json::array({"Poses/Start1_0"}));
    EXPECT_EQ(find("Poses/Start1_0").transform().position(), startOf(0, 0)) << "the given entity is placed at the start";
    EXPECT_THAT(faults(), ::testing::IsEmpty());
}

}  // namespace
