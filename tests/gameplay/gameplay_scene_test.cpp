// The driving scene as the game builds it from the shipped levels, with its real parts: the
// controller is wired to every piece it names, and the HUD's own scripts (map, speedometer, counter,
// completion figures) read the level as it goes.
#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "gameplay/collectible.h"
#include "gameplay/completion_screen.h"
#include "gameplay/game_controller.h"
#include "gameplay/game_play_button_handler.h"
#include "gameplay/gameplay_scene.h"
#include "gameplay/level_content.h"
#include "gameplay/mini_map.h"
#include "gameplay/speedometer.h"
#include "gameplay/vehicle_package_parts.h"
#include "gameplay/world_parts.h"
#include "platform/engine/entity_paths.h"
#include "platform/engine/inspector.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_catalog.h"
#include "shipped_scene_fixture.h"

namespace {

using ::testing::Each;
using ::testing::Not;
using ::testing::SizeIs;

class GameplaySceneTest : public ShippedSceneFixture {
protected:
    // The choice of level is passed through the preferences, as there is no argument to loadScene
    // for it. play(1, 2) writes EnvironmentType 1 and SelectedLevelNew 2, and leaves the keys of
    // the other sets as they were. Levels count from 0.
    void play(int levelSet, int level) {
        prefs.setInt("EnvironmentType", levelSet);
        prefs.setInt(levelSet == 0 ? "SelectedLevel" : levelSet == 1 ? "SelectedLevelNew" : "SelectedLevelNew2", level);
        engine.clock().setTimeScale(1);
        engine.loadScene(game::kGameplayScene);
        frames(3);  // the switch, the level's set-up, its course's first frame
    }

    engine::Entity& find(const std::string& path) {
        engine::Entity* found = engine::EntityPaths::find(engine, path);
        if (!found) throw std::runtime_error("no entity at " + path);
        return *found;
    }
    bool active(const std::string& path) { return find(path).activeInHierarchy(); }
    std::string text(const std::string& path) { return find(path).requireComponent<engine::Text>().text; }
    game::GameController& controller() { return *game::GameController::Instance; }
    // Dereferences the search result, so a level must have been loaded.
    game::MiniMap& map() { return *engine.findObjectOfType<game::MiniMap>(); }
    // Gives the offset of a dot from its anchor; dot("Player") reads HUD/Map/Face/Player. With the
    // vehicle at the world's origin it is (0, 0).
    engine::Vec2 dot(const char* name) {
        return find(std::string("HUD/Map/Face/") + name).requireComponent<engine::RectLayout>().anchoredPosition;
    }
};

TEST_F(GameplaySceneTest, TheControllerHoldsEveryPieceItNamesWithAListEntryForEveryLevelAndVehicle) {
    const std::size_t mark = logged.size();
    play(0, 0);
    EXPECT_THAT(errorsSince(mark), ::testing::IsEmpty()) << "the scene is built and started without a fault";
    // The world's trace of its trees, its weather and its sky, and the level's, are plain lines.
    EXPECT_THAT(infoSince(mark), ::testing::IsSupersetOf({"trees", "0", "OpenCountrySky", "ENVIRONMENT TYPE 000"}));
    engine::Inspector in(controller());
    controller().describe(in);
    for (const engine::Inspector::Field& field : in.fields()) {
        SCOPED_TRACE(field.name);
        const engine::json value = field.get();
        // Set only by what happens in play: the last time-bonus sound.
        if (field.name == "Audiotoplay") continue;
        EXPECT_FALSE(value.is_null());
        if (!value.is_array()) continue;
        const std::size_t expected = field.name == "WheelTypeToggles"                                              ? 3
                                     : field.name.find("Levels") != std::string::npos || field.name == "levelInfo" ? 10
                                                                                                                   : 5;
        EXPECT_THAT(value, SizeIs(expected));
        EXPECT_THAT(value, Each(Not(engine::json(nullptr))));
    }
    for (const game::LevelInfo& level : controller().levelInfo) {
        EXPECT_TRUE(level.vehiclePosition && level.CharacterPositon && level.parentLevelObject &&
                    level.LevelEndCinematicPosition);
        EXPECT_FALSE(level.CameraPositions.empty());
    }
}

TEST_F(GameplaySceneTest, ARecordSwitchesItsObjectsByNameInEveryWorld) {
    play(0, 0);
    const game::LevelInfo& first = controller().levelInfo[0];
    ASSERT_FALSE(first.objectsToEnable.empty());
    for (const engine::Ref<engine::Entity>& object : first.objectsToEnable) EXPECT_EQ(object->name(), "ControlsSign");
    EXPECT_TRUE(first.objectsToEnable[0]->activeInHierarchy()) << "the record's own marker, in the world played";
    // The get-in arrow of level 3 stands from the start and is hidden when the player gets in.
    const game::LevelInfo& onFoot = controller().levelInfo[3];
    ASSERT_FALSE(onFoot.objectsToDisable.empty());
    EXPECT_EQ(onFoot.objectsToDisable[0]->name(), "GetInArrow");
    EXPECT_TRUE(onFoot.objectsToEnable.empty());
}

// Every tour of every world opens on its own first viewpoint, never on the world's origin.
TEST_F(GameplaySceneTest, EveryLevelsTourStartsAtItsFirstCameraPoint) {
    for (int s = 0; s < game::LevelContent::kLevelSets; ++s)
        for (int level = 0; level < game::LevelContent::kLevels; ++level) {
            SCOPED_TRACE(testing::Message() << "set " << s << " level " << level);
            play(s, level);
            const engine::Transform& first = *controller().levelInfo[level].CameraPositions[0];
            const engine::Transform& camera = find("TourCamera").transform();
            EXPECT_TRUE(camera.entity().activeInHierarchy());
            EXPECT_LT(engine::Vec3::distance(camera.position(), first.position()), 1e-3f);
            EXPECT_LT(engine::Vec3::distance(camera.eulerAngles(), first.eulerAngles()), 1e-2f);
            EXPECT_GT(engine::Vec3::distance(camera.position(), {}), 5) << "not the origin";
        }
}

// On every level that starts on foot by a vehicle: the arrow spins over the parked vehicle while the player
// walks, the vehicle waits with nobody at the wheel, and getting in takes the arrow away.
TEST_F(GameplaySceneTest, OnEveryOnFootLevelTheArrowStandsOverTheParkedVehicleUntilThePlayerGetsIn) {
    int levels = 0;
    for (int s = 0; s < game::LevelContent::kLevelSets; ++s)
        for (int level = 0; level < game::LevelContent::kLevels; ++level) {
            if (!content.levels[level].onFoot || !content.sets[s].levels[level].getIn) continue;
            SCOPED_TRACE(testing::Message() << "set " << s << " level " << level);
            ++levels;
            prefs.setInt("GameplayRateUsCount", 0);  // no rating dialog over the level
            play(s, level);
            controller().SkipIntroTour();
            controller().objectiveScreen->setActive(false);
            frames(1);
            ASSERT_TRUE(active("Character"));
            engine::Entity& vehicle = *controller().currentVehicle;
            engine::Entity& arrow = find("Levels/Level" + std::to_string(level) + "/Markers/GetInArrow");
            EXPECT_TRUE(arrow.activeInHierarchy()) << "shown while on foot";
            const engine::Vec3 over = arrow.transform().position() - vehicle.transform().position();
            EXPECT_LT(std::hypot(over.x, over.z), 0.5f) << "over the vehicle";
            EXPECT_GT(over.y, 1.5f);
            EXPECT_FALSE(vehicle.requireComponent<engine::CarController>().driverAboard());
            controller().SitInCarButtonPressed();
            advance(2.5);
            EXPECT_FALSE(active("Character"));
            EXPECT_FALSE(arrow.activeInHierarchy()) << "gone once the player is in";
            EXPECT_TRUE(vehicle.requireComponent<engine::CarController>().takesInput());
        }
    EXPECT_EQ(levels, 6) << "two such levels in each world";
}

// The screens of a level's start come one after the other, never stacked: the objective, then only on a
// level that starts on foot the card of the walking controls (telling of getting in only where there is a
// vehicle), and on a world's first level the card of the driving keys. On every shipped level.
TEST_F(GameplaySceneTest, EveryLevelShowsItsObjectiveAloneThenTheWalkingCardOnlyIfItStartsOnFoot) {
    int onFoot = 0;
    for (int s = 0; s < game::LevelContent::kLevelSets; ++s)
        for (int level = 0; level < game::LevelContent::kLevels; ++level) {
            SCOPED_TRACE(testing::Message() << "set " << s << " level " << level);
            prefs.setInt("GameplayRateUsCount", 0);
            play(s, level);
            controller().SkipIntroTour();
            advance(3);  // as long as the tour's end would have taken to bring up the card
            EXPECT_TRUE(active("Screens/ObjectiveScreen"));
            EXPECT_FALSE(active("Screens/CharacterControllerScreen")) << "not over the objective";
            EXPECT_FALSE(active("HUD/ControlsCard")) << "not over the objective";
            controller().objectiveScreen->setActive(false);
            frames(2);
            const bool walks = content.levels[level].onFoot;
            onFoot += walks;
            EXPECT_EQ(active("Screens/CharacterControllerScreen"), walks);
            if (walks) {
                EXPECT_EQ(active("Screens/CharacterControllerScreen/Card/GetIn"),
                          content.sets[s].levels[level].getIn.has_value());
            }
            EXPECT_EQ(active("HUD/ControlsCard"), level == 0);
        }
    EXPECT_GT(onFoot, 0);
    EXPECT_LT(onFoot, game::LevelContent::kLevelSets * game::LevelContent::kLevels);
}

TEST_F(GameplaySceneTest, OnlyTheWorldInPlayHasItsCoursesBuilt) {
    play(1, 2);
    EXPECT_TRUE(active("Levels/Level2/DirtTrack2/Course"));
    // The roots of the other worlds must exist, since find() throws otherwise, but have no
    // children. Level 5 is included so that a level not being played is covered as well.
    for (const char* hidden : {"Levels/Level2/OpenCountry", "Levels/Level2/Mountain2", "Levels/Level5/OpenCountry"})
        EXPECT_TRUE(find(hidden).transform().children().empty()) << hidden;
}

TEST_F(GameplaySceneTest, TheMapMarksTheNextLinkThenTheNearestPickupStillThere) {
    play(0, 0);
    engine::Entity* link = map().nextTarget();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->name(), "Gate0");
    EXPECT_TRUE(link->activeInHierarchy());

    // Level 0 is completed by its chain of links and level 2 by its collectibles, so the two loads
    // cover both kinds of target.
    play(0, 2);
    EXPECT_EQ(text("HUD/CounterPanel/CollectibleText"), "0 / 5");
    EXPECT_TRUE(active("HUD/CounterPanel"));
    engine::Entity* nearest = map().nextTarget();
    ASSERT_NE(nearest, nullptr);
    const engine::Vec3 car = controller().currentVehicle->transform().position();
    const float distance = engine::Vec3::distance(car, nearest->transform().position());
    for (engine::Entity* pickup : engine.allEntities(false)) {
        if (!pickup->getComponent<game::Collectible>() || !pickup->activeInHierarchy()) continue;
        // The chosen pickup is among those compared and equals its own distance, so the check has
        // to allow equality.
        EXPECT_GE(engine::Vec3::distance(car, pickup->transform().position()), distance);
    }
    nearest->setActive(false);  // taken, as the course hides a taken one
    // No frame runs after the pickup is hidden, so nextTarget() has to work from the present
    // state. The second check rules out a map that simply loses its target once one is taken.
    EXPECT_NE(map().nextTarget(), nearest);
    EXPECT_NE(map().nextTarget(), nullptr);
}

TEST_F(GameplaySceneTest, OnFootTheMapMarksTheGoalOrElseTheVehicleToGetInto) {
    play(0, 1);
    ASSERT_TRUE(active("Character"));
    ASSERT_NE(map().nextTarget(), nullptr);
    EXPECT_EQ(map().nextTarget()->name(), "Goal");
    EXPECT_FALSE(active("HUD/TimerPanel")) << "no countdown before the player is in the vehicle";

    // Level 3 also starts on foot but has no goal, so the target falls back to the vehicle.
    play(0, 3);
    EXPECT_EQ(map().nextTarget(), controller().currentVehicle.get());
}

TEST_F(GameplaySceneTest, APlayerOffTheMapSitsOnItsEdgeInItsDirection) {
    play(0, 0);
    const float half = map().mapSize / 2;
    controller().currentVehicle->transform().setPosition({0, 0, 0});
    frames(1);
    EXPECT_EQ(dot("Player"), engine::Vec2(0, 0));
    // The vehicle is at (-2S, S) for a world of size S. Shrinking that offset until its longer
    // side meets the edge gives (-half, half / 2). Clamping each axis by itself would give (-half,
    // half) and lose the direction. World z becomes the map's y.
    controller().currentVehicle->transform().setPosition(
        {-content.sets[0].world.size * 2, 0, content.sets[0].world.size});
    frames(1);
    EXPECT_FLOAT_EQ(dot("Player").x, -half);
    EXPECT_FLOAT_EQ(dot("Player").y, half / 2);
}

TEST_F(GameplaySceneTest, TheSpeedometerShowsTheReaderWhileDrivingAndHidesWithoutAReading) {
    play(0, 0);
    auto& meter = *engine.findObjectOfType<game::Speedometer>();
    // Replacing the reader frees the test from real driving. 87.6 must round to 88, where cutting
    // off the decimals would show 87, and gear -1 must read R.
    meter.read = [](const engine::Entity&) { return game::VehicleTelemetry{87.6f, -1}; };
    frames(1);
    EXPECT_TRUE(active("HUD/Speedometer"));
    EXPECT_EQ(text("HUD/Speedometer/Speed"), "88");
    EXPECT_EQ(text("HUD/Speedometer/Gear/GearText"), "R");
    // An empty optional means there is no reading, which is different from a speed of zero.
    meter.read = [](const engine::Entity&) { return std::optional<game::VehicleTelemetry>(); };
    frames(1);
    EXPECT_FALSE(active("HUD/Speedometer"));
}

// The player leaves the game (another window takes the focus, or the game's is minimised) while the level
// runs: they come back to it paused, the countdown where they left it, and it stays paused until they resume.
TEST_F(GameplaySceneTest, LeavingTheGameMidLevelPausesItAndComingBackResumesNothing) {
    play(0, 0);
    controller().SkipIntroTour();
    controller().objectiveScreen->setActive(false);
    advance(1.5);
    const std::string left = text("HUD/TimerPanel/TimerText");
    EXPECT_EQ(left, "01:59");
    engine.setAppPaused(true);
    EXPECT_TRUE(active("Screens/PauseScreen"));
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.001f);
    advance(11);
    engine.setAppPaused(false);
    advance(2);
    EXPECT_TRUE(active("Screens/PauseScreen")) << "nothing resumes by itself";
    EXPECT_EQ(text("HUD/TimerPanel/TimerText"), left);

    const int largeBanners = ads.state()["primary"]["largeBanner"]["requests"].get<int>();
    engine.setAppPaused(true);
    EXPECT_EQ(ads.state()["primary"]["largeBanner"]["requests"].get<int>(), largeBanners) << "paused already";
    engine.setAppPaused(false);
    engine.findObjectOfType<game::GamePlayButtonHandler>()->ResumeBtnClicked();
    advance(1);
    EXPECT_EQ(text("HUD/TimerPanel/TimerText"), "01:58");
}

TEST_F(GameplaySceneTest, LeavingTheGameDuringTheTourPausesItAndTheTourGoesOnAfterResume) {
    play(0, 0);
    advance(1);
    engine.setAppPaused(true);
    EXPECT_TRUE(active("Screens/PauseScreen"));
    advance(60);
    engine.setAppPaused(false);
    EXPECT_TRUE(active("TourCamera")) << "the tour stood while the player was away";
    engine.findObjectOfType<game::GamePlayButtonHandler>()->ResumeBtnClicked();
    advance(60);
    EXPECT_FALSE(active("TourCamera"));
    EXPECT_TRUE(active("Screens/ObjectiveScreen"));
}

TEST_F(GameplaySceneTest, LeavingTheGameBehindAResultScreenLeavesThatScreenAsItIs) {
    play(0, 0);
    controller().levelFailed();
    frames(1);
    engine.setAppPaused(true);
    frames(1);
    EXPECT_TRUE(active("Screens/LevelFailedScreen"));
    EXPECT_FALSE(active("Screens/PauseScreen"));
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.01f);
}

TEST(RunTimeFormat, MinutesSecondsAndHundredths) {
    // Hundredths are cut off, not rounded: 509 ms gives .50, and 59999 ms stays at 0:59.99 instead
    // of reaching a minute. Minutes run past 60 without an hours part: 3725430 ms is 62 minutes
    // and 5.43 s. A negative time means there is none to show.
    const std::pair<int, const char*> cases[] = {{-1, "--"},         {0, "0:00.00"},     {509, "0:00.50"},
                                                 {59999, "0:59.99"}, {60000, "1:00.00"}, {3725430, "62:05.43"}};
    for (const auto& [ms, shown] : cases) EXPECT_EQ(game::CompletionScreen::formatRunTime(ms), shown) << ms;
}

TEST(GearName, ReverseNeutralAndForwardGears) {
    // Negative, zero and positive each have their own form; forward gears show their number.
    EXPECT_EQ(game::Speedometer::gearName(-1), "R");
    EXPECT_EQ(game::Speedometer::gearName(0), "N");
    EXPECT_EQ(game::Speedometer::gearName(4), "4");
}

}  // namespace
