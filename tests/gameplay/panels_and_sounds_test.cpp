// The driving scene's panels and sounds as the game builds them: a panel up (pause, a dialog) holds the
// clock whatever else opens and closes, Enter presses what the focus ring is on, the horn sounds while it
// is held, and the sounds of the world fall silent while game time stands.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "gameplay/content/level_content.h"
#include "gameplay/gameplay_scene.h"
#include "gameplay/hud/game_play_button_handler.h"
#include "gameplay/hud/horn_handler.h"
#include "gameplay/level/game_controller.h"
#include "gameplay/vehicle_package_parts.h"
#include "gameplay/world_parts.h"
#include "menus/kit/game_play_rate_us_handler.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/engine/entity_paths.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/vehicle_audio.h"
#include "platform/vehicle/vehicle_catalog.h"
#include "shipped_scene_fixture.h"

namespace {

// Plays the driving scene through its buttons, keys and pointer, and reads back what a player
// would notice: which panels are up, the clock's scale, the countdown's text and how loud each
// clip is. A test calls `play` first, acts through the helpers or the handlers, lets frames pass
// and then checks. `play` may run again in the same test, so it sets the stored dialog count and
// the time scale anew, while other stored values carry over from case to case.
class PanelsAndSoundsTest : public ShippedSceneFixture {
protected:
    // The first level of the open country, the rate-us dialog over it when `rateUs`.
    void play(bool rateUs = false) {
        // A stored count of 3 brings the dialog up in this load and 0 keeps it away; the assertion
        // at the end of `play` holds both to that.
        prefs.setInt("GameplayRateUsCount", rateUs ? 3 : 0);
        // An earlier case may have left a panel up and the scale at 0.001, and the frames below
        // would then hardly move game time.
        engine.clock().setTimeScale(1);
        engine.loadScene(game::kGameplayScene);
        frames(3);  // the switch, the level's set-up, its course's first frame
        // A failed ASSERT leaves only `play`, not the test that called it, so the caller's checks
        // still run and may fail as well.
        ASSERT_EQ(dialogUp(), rateUs);
    }

    // Throws on a missing entity, so that a mistyped path fails the test with its name and no null
    // reference is handed out.
    engine::Entity& find(const std::string& path) {
        engine::Entity* found = engine::EntityPaths::find(engine, path);
        if (!found) throw std::runtime_error("no entity at " + path);
        return *found;
    }
    bool active(const std::string& path) { return find(path).activeInHierarchy(); }
    // Asks whether the entity exists, not whether it is active: `find` would throw for a dialog
    // that is not there.
    bool dialogUp() { return engine::EntityPaths::find(engine, "RateUsDialog") != nullptr; }
    std::string countdown() { return find("HUD/TimerPanel/TimerText").requireComponent<engine::Text>().text; }
    game::GameController& controller() { return *game::GameController::Instance; }
    game::GamePlayButtonHandler& buttons() { return *engine.findObjectOfType<game::GamePlayButtonHandler>(); }
    double timeScale() { return engine.clock().timeScale(); }

    // A key tapped as the window taps it: down for a frame, the interface told of it.
    void key(const std::string& name) {
        // The tap is read after a frame has taken it in, and the interface hears of it only if the
        // input then reports the key down. The second frame lets whatever the key pressed take
        // effect before the caller looks.
        engine.input().tap(name);
        frames(1);
        if (engine.input().keyDown(name)) ui.pressKey(name);
        frames(1);
    }
    void click(const std::string& path) {
        ASSERT_TRUE(ui.click(find(path))) << path;
        frames(1);
    }
    // "none" stands for no focus, so that a comparison with an expected path fails readably.
    std::string ring() { return ui.focused() ? engine::EntityPaths::pathOf(ui.focused()->entity()) : "none"; }

    // How loud the voices playing `clip` are heard, together.
    float heard(const std::string& clip) {
        // Clips are matched by the start of their names, so "music" also counts "music_menu" and
        // "music_calm". The sum is 0 when no voice matches. The cast is unchecked: the fixture's
        // audio has to run on the silent backend.
        float loudness = 0;
        for (const auto& voice : static_cast<engine::SilentAudioBackend&>(audio->backend()).heard())
            if (voice.clip.starts_with(clip)) loudness += voice.loudness;
        return loudness;
    }
};

TEST_F(PanelsAndSoundsTest, TheBackKeyOnTheRateUsDialogClosesItAndLeavesTheLevelUnpaused) {
    play(true);
    EXPECT_DOUBLE_EQ(timeScale(), 0.001);
    const std::string before = countdown();
    // At a scale of 0.001 these 30 seconds of frames come to 0.03 seconds of game time.
    advance(30);
    EXPECT_EQ(countdown(), before) << "the clock stands while the dialog is up";
    key("Escape");
    EXPECT_FALSE(dialogUp()) << "the back key is the dialog's Later";
    EXPECT_FALSE(active("Screens/PauseScreen")) << "the dialog keeps the keys from the pause button under it";
    EXPECT_DOUBLE_EQ(timeScale(), 1);
}

TEST_F(PanelsAndSoundsTest, SpaceUnderThePauseScreenOrTheRateUsDialogLeavesTheTourWaiting) {
    for (const bool rateUs : {false, true}) {
        SCOPED_TRACE(rateUs ? "the rate-us dialog" : "the pause screen");
        play(rateUs);
        // The dialog comes with the load, but the pause screen has to be opened here, before Space
        // is tapped.
        if (!rateUs) buttons().PauseBtnClicked();
        key("Space");
        // The tour's camera still being active and the objective still being hidden are the two
        // signs that Space did not reach the tour.
        EXPECT_TRUE(active("TourCamera")) << "the tour was skipped behind the panel";
        EXPECT_FALSE(active("Screens/ObjectiveScreen"));
    }
}

TEST_F(PanelsAndSoundsTest, WhenPauseAndTheRateUsDialogOverlapTheClockRunsOnlyOnceBothAreClosed) {
    // The two flags cover both orders of opening and both orders of closing. With pauseFirst true
    // and resumeFirst false, the level loads without the dialog, pause opens, the dialog is shown
    // over it, Later is clicked and Resume comes last.
    struct Case {
        const char* name;
        bool pauseFirst;
        bool resumeFirst;
    };
    const Case cases[] = {{"pause over the dialog, Later first", false, false},
                          {"pause over the dialog, Resume first", false, true},
                          {"the dialog over pause, Later first", true, false},
                          {"the dialog over pause, Resume first", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without `pauseFirst` the load itself brings the dialog up, so pause is the second panel.
        // Otherwise the load leaves it out and the handler shows it after pause.
        play(!c.pauseFirst);
        buttons().PauseBtnClicked();
        if (c.pauseFirst) engine.findObjectOfType<game::GamePlayRateUsHandler>()->showRateUsDialog();
        frames(1);
        const std::string before = countdown();
        if (c.resumeFirst) click("Screens/PauseScreen/Panel/ResumeButton");
        else click("RateUsDialog/Panel/NoButton");
        // The first panel to close must not put the scale back to 1 while the other still needs
        // the clock held, which a plain "set it to 1 on close" would do.
        EXPECT_NEAR(timeScale(), 0.001, 1e-6) << "one panel is still up";
        advance(30);
        EXPECT_EQ(countdown(), before);
        // The branch is the reverse of the one above, so each case closes the panel that it left
        // standing.
        if (c.resumeFirst) click("RateUsDialog/Panel/NoButton");
        else click("Screens/PauseScreen/Panel/ResumeButton");
        EXPECT_FALSE(active("Screens/PauseScreen"));
        EXPECT_FALSE(dialogUp());
        EXPECT_DOUBLE_EQ(timeScale(), 1);
    }
}

TEST_F(PanelsAndSoundsTest, EnterPressesWhatTheRingIsOnOnEveryScreen) {
    // `show` puts the screen up and `pressed` tells afterwards whether the intended button acted.
    // With `moveTo` null, Enter goes to the button the ring started on.
    struct Case {
        const char* name;
        std::function<void()> show;
        const char* ringFirst;  // where the ring starts: the way forward
        const char* moveTo;     // where the player moves it, or nullptr
        std::function<bool()> pressed;
    };
    // Makes a check that runs later, after Enter: it compares the stored scene to load with
    // `scene`. The pointer is captured as it is, which suits the string literals passed here.
    auto leftFor = [this](const char* scene) { return [this, scene] { return prefs.getString("SceneToLoad", "") == scene; }; };
    const Case cases[] = {
        {"completion", [this] { controller().LevelCompletedScreen(); }, "Screens/LevelCompleteScreen/Panel/NextLevelButton",
         "Screens/LevelCompleteScreen/Panel/HomeButton", leftFor("MainMenu")},
        {"failure", [this] { controller().levelFailed(); }, "Screens/LevelFailedScreen/Panel/RestartButton",
         "Screens/LevelFailedScreen/Panel/HomeButton", leftFor("MainMenu")},
        {"pause", [this] { buttons().PauseBtnClicked(); }, "Screens/PauseScreen/Panel/ResumeButton",
         "Screens/PauseScreen/Panel/HomeButton", leftFor("MainMenu")},
        {"objective", [this] { controller().ShowObjectiveDialgoue(); }, "Screens/ObjectiveScreen/Panel/StartButton",
         nullptr, [this] { return !active("Screens/ObjectiveScreen"); }},
        {"rate us", [] {}, "RateUsDialog/Panel/NoButton", "RateUsDialog/Panel/YesButton",
         [this] { return !device.urlOpener.opened().empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog is put up by the load, which is why its case has an empty `show`.
        play(std::string(c.name) == "rate us");
        // Cleared after the load and before the screen is shown: the "MainMenu" left by the
        // previous case would otherwise pass for a press of this one's Home button.
        prefs.setString("SceneToLoad", "");
        c.show();
        frames(1);
        EXPECT_EQ(ring(), c.ringFirst);
        if (c.moveTo) {
            // As the arrow keys or the pointer passing over it would.
            ASSERT_TRUE(ui.setFocus(find(c.moveTo).getComponent<engine::Button>()));
            EXPECT_EQ(ring(), c.moveTo);
        }
        key("Return");
        EXPECT_TRUE(c.pressed());
        // Stored "GamePlay" would mean that a button leading back into a level had answered too.
        EXPECT_NE(prefs.getString("SceneToLoad", ""), "GamePlay") << "no other button of the screen answered Enter";
    }
}

TEST_F(PanelsAndSoundsTest, TheOnScreenHornSoundsWhileItIsHeldLikeItsKey) {
    play();
    engine::Selectable& button = *engine.findObjectOfType<game::HornHandler>()->button;
    const engine::Vec2 at = ui.screenRect(button.entity())->center();
    // A press without its release is how the test holds the button; `pointerUp` at the same point
    // ends the hold.
    ui.pointerDown(at);
    // Makes sure that the press landed on the horn and not on something lying over its centre.
    ASSERT_EQ(ui.pressed(), &button);
    frames(1);
    EXPECT_GT(heard("horn"), 0) << "the press sounds it";
    advance(2);
    EXPECT_GT(heard("horn"), 0) << "for as long as it is held, past the clip's length";
    ui.pointerUp(at);
    frames(1);
    EXPECT_EQ(heard("horn"), 0);

    // Nobody has bound the horn here, so the action's own name is its key.
    engine.input().press("Horn");
    // Both holds overlap here: the pointer goes down and up while the key stays down, so the
    // button's release must not silence what the key still asks for.
    ui.pointerDown(at);
    advance(1);
    ui.pointerUp(at);
    frames(1);
    EXPECT_GT(heard("horn"), 0) << "the key still holds it";
    engine.input().release("Horn");
    frames(1);
    EXPECT_EQ(heard("horn"), 0);
}

TEST_F(PanelsAndSoundsTest, TheEngineAndTheSirenFallSilentUnderPauseAndTheResultScreensAndComeBackOnResume) {
    play();
    controller().sirenLightbuttonPressed();
    // As the car controller feeds its sound after each frame: revving, and sliding.
    engine::VehicleAudio& car = controller().currentVehicle->requireComponent<engine::VehicleAudio>();
    car.update(3000, 0.8f, 1, 0);
    frames(1);
    // Each sound must be heard before the pause, or the silence checked below would prove nothing.
    ASSERT_GT(heard("engine"), 0);
    ASSERT_GT(heard("siren"), 0);
    ASSERT_GT(heard("skid"), 0);
    for (const auto& source : car.engineSources) {
        EXPECT_TRUE(source->spatial());
        EXPECT_EQ(source->spatialMix().gain, 1) << "the player's own engine is heard whole from the chase camera";
        EXPECT_NEAR(source->spatialMix().pan, 0, 0.05f);
    }
    buttons().PauseBtnClicked();
    frames(1);
    EXPECT_EQ(heard("engine"), 0);
    EXPECT_EQ(heard("siren"), 0);
    EXPECT_EQ(heard("skid"), 0);
    // No frame follows this update before the check, so feeding the sound under pause must not
    // itself make the engine audible.
    car.update(3000, 0.8f, 1, 0);  // a physics step now and then while time crawls
    EXPECT_EQ(heard("engine"), 0);
    buttons().ResumeBtnClicked();
    frames(1);
    EXPECT_GT(heard("engine"), 0);
    EXPECT_GT(heard("siren"), 0);
    EXPECT_GT(heard("skid"), 0);

    controller().levelFailed();
    frames(1);
    EXPECT_EQ(heard("engine"), 0) << "the vehicle is gone";
    EXPECT_EQ(heard("siren"), 0);
}

TEST_F(PanelsAndSoundsTest, TheLevelsMusicPlaysAndFadesOutUnderPauseAndTheResultScreensAndInAgainOnResume) {
    play();
    // Taken as the measure for the fades below, which are checked as shares of it and so do not
    // depend on the track's own volume.
    const float full = heard("music");
    ASSERT_GT(full, 0) << "a driving track plays in the level";
    EXPECT_FALSE(engine::EntityPaths::find(engine, "SoundAndMusicController/Music")
                     ->requireComponent<engine::SoundSource>().clip()->name().starts_with("music_menu"));

    buttons().PauseBtnClicked();
    std::vector<float> fading;
    // Each step is 0.1 seconds of a fade of 0.5, so the share drops by 0.2 a step, reaches 0 at
    // the fifth and must stay there at the sixth.
    for (int i = 0; i < 6; ++i) {
        frames(1, 0.1);
        fading.push_back(heard("music") / full);
    }
    EXPECT_THAT(fading, testing::Pointwise(testing::FloatNear(0.01f), {0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f}))
        << "out over half a second of real time, however slowly the paused level crawls";
    buttons().ResumeBtnClicked();
    // 0.25 seconds is half the fade, hence half of `full`; the second step of the same length
    // completes it.
    frames(1, 0.25);
    EXPECT_NEAR(heard("music"), full / 2, 0.01f);
    frames(1, 0.25);
    EXPECT_FLOAT_EQ(heard("music"), full);

    controller().levelFailed();
    frames(5, 0.1);
    EXPECT_EQ(heard("music"), 0) << "the failure screen is up";
    play();
    ASSERT_FLOAT_EQ(heard("music"), full) << "a restart plays the level's music again";
    controller().LevelCompletedScreen();
    frames(5, 0.1);
    EXPECT_EQ(heard("music"), 0) << "the completion screen is up";

    buttons().BackToHomeBtnClicked();
    // The bound of 200 frames turns a menu that does not load into a failed check and not an
    // endless loop.
    for (int i = 0; i < 200 && scene() != "MainMenu"; ++i) frames(1);
    frames(2);
    EXPECT_GT(heard("music_menu") + heard("music_calm"), 0) << "the menus' music again";
    // Five frames of 0.1 seconds are as long as the whole fade in a level, so music still heard
    // afterwards has not been faded by the slowed clock.
    engine.clock().setTimeScale(0.001);  // a dialog over the menu
    frames(5, 0.1);
    EXPECT_GT(heard("music"), 0) << "the menus' music plays on under their dialogs";
}

TEST_F(PanelsAndSoundsTest, TheParkedVehicleIsHeardFromTheWalkersCameraFadingAsTheyWalkAway) {
    prefs.setInt("SelectedLevel", 3);  // on foot to the parked vehicle
    play();
    // The tour and the objective both come before the walk; with them out of the way the character
    // must be active, which the assertion below confirms.
    controller().SkipIntroTour();
    controller().objectiveScreen->setActive(false);
    frames(2);
    ASSERT_TRUE(controller().PlayerCharacter->activeSelf());
    engine::SoundSource& engineSound = *controller().currentVehicle->requireComponent<engine::VehicleAudio>().engineSources[0];
    engine::Transform& walker = controller().PlayerCharacter->transform();
    const engine::Vec3 parked = controller().currentVehicle->transform().position();
    // Moves the walker along x from the parked spot and returns the engine's gain. The camera is
    // snapped so that it does not trail behind the jump, and two frames let the mix follow.
    const auto heardAt = [&](float metres) {
        walker.setPosition(parked + engine::Vec3{metres, 0, 0});
        controller().PlayerCamera->requireComponent<engine::FollowCamera>().snap();
        frames(2);
        return engineSound.spatialMix().gain;
    };
    // Close by, the gain is exactly 1, and at 120 it is exactly 0. The value at 30 is only held
    // between 0.05 and 0.5, so the curve between may be tuned without breaking the test.
    EXPECT_EQ(heardAt(4), 1);
    const float at30 = heardAt(30);
    EXPECT_GT(at30, 0.05f);
    EXPECT_LT(at30, 0.5f);
    EXPECT_EQ(heardAt(120), 0);
}

}  // namespace
