/*
 * Drives the main menu and its dialogs by clicks, keys and direct handler calls, then checks the
 * visible screens, the stored choices, the opened links and the time scale. The path runs from the
 * main screen through the mode screen and the level-set screen to the loading scene, with the back
 * key stepping the other way. The exit dialog holds time at 0.001 until it closes, which the
 * backdrop test relies on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menus/kit/backdrop_camera.h"
#include "menus/kit/exit_dialog_button_handler.h"
#include "menus/main_menu/main_menu_button_handler.h"
#include "menus/main_menu/main_menu_rate_us_handler.h"
#include "menus_fixture.h"
#include "platform/engine/engine.h"

namespace {

constexpr const char* kMain = "Canvas/MainMenuScreen";
constexpr const char* kMode = "Canvas/ModeSelectionScreen";
constexpr const char* kWhere = "Canvas/EnvironmentSelectionScreen";
constexpr const char* kSettings = "Canvas/SettingDialogueBox";

}  // namespace

class MainMenuTest : public MenusFixture {
protected:
    // The lookup is dereferenced unchecked, so the main menu scene must be loaded first.
    game::MainMenuButtonHandler& menu() { return *engine.findObjectOfType<game::MainMenuButtonHandler>(); }
    // The order is main, modes, level sets; the vectors compared in the tests depend on it.
    std::vector<bool> screens() { return {shown(kMain), shown(kMode), shown(kWhere)}; }
};

TEST_F(MainMenuTest, ArrivalForgetsFreeDriveAndTheChoicesAreStoredAsTheButtonsPassThem) {
    // Stored before the boot, so the 0 seen after it can only come from arriving in the menu.
    prefs.setInt("FreeMode", 1);
    prefs.setInt("UnlockedLevelsCount", 5);  // free drive is open
    toMainMenu();
    EXPECT_EQ(prefs.getInt("FreeMode", -1), 0);
    EXPECT_EQ(screens(), (std::vector<bool>{true, false, false}));

    click(std::string(kMain) + "/PlayButton");
    click(std::string(kMode) + "/ModePanel/FreeDriveButton");
    EXPECT_EQ(prefs.getInt("FreeMode", -1), 1);
    EXPECT_EQ(screens(), (std::vector<bool>{false, false, true}));
    const std::size_t mark = logged.size();
    click(std::string(kWhere) + "/EnvironmentPanel/World2");
    click(std::string(kWhere) + "/EnvironmentPanel/Weather1");
    click(std::string(kWhere) + "/EnvironmentPanel/Season1");
    EXPECT_THAT(infoSince(mark), testing::IsSupersetOf({"2", "1", "season 1"}));
    EXPECT_EQ((std::vector<int>{prefs.getInt("EnvironmentType"), prefs.getInt("WeatherType"), prefs.getInt("SelectedSeason")}),
              (std::vector<int>{2, 1, 1}));
    menu().ChooseEnvironmentType(5);  // nothing here rejects a value; the later scenes report it
    EXPECT_EQ(prefs.getInt("EnvironmentType"), 5);

    click(std::string(kWhere) + "/EnvironmentPanel/ContinueButton");
    EXPECT_EQ(prefs.getString("SceneToLoad", ""), "VehicleSelection");
    EXPECT_EQ(scene(), "Loading");
}

TEST_F(MainMenuTest, TheScreensSwitchAsEachHandlerSays) {
    toMainMenu();
    // The steps run in sequence on one menu and each starts from what the previous one left, so
    // their order matters: the third shows two screens at once only because the second turned the
    // level-set screen on.
    const struct {
        void (game::MainMenuButtonHandler::*op)();
        std::vector<bool> after;
    } steps[] = {
        {&game::MainMenuButtonHandler::EnableModeSelectionScreen, {false, true, false}},
        {&game::MainMenuButtonHandler::EnableEnvironmentSelection, {false, false, true}},
        // Back to the modes leaves the level-set screen as it was: only the main screen's handler clears it.
        {&game::MainMenuButtonHandler::EnableModeSelectionScreen, {false, true, true}},
        {&game::MainMenuButtonHandler::EnableMainMenuScreen, {true, false, false}},
    };
    for (const auto& step : steps) {
        (menu().*step.op)();
        EXPECT_EQ(screens(), step.after);
    }
    menu().SettingsBtnPressed();
    EXPECT_TRUE(shown(kSettings));
}

TEST_F(MainMenuTest, TheLinksAreTheStorePagesAndThePolicyFromTheBuildSettings) {
    toMainMenu();
    click(std::string(kMain) + "/MoreGamesButton");
    click(std::string(kMain) + "/RateUsButton");
    click(std::string(kMain) + "/PrivacyButton");
    // Compared as a whole ordered list, so each of the three clicks must open exactly one link, in
    // click order.
    EXPECT_EQ(device.urlOpener.opened(),
              (std::vector<std::string>{"https://play.mudtrack.example/store/apps/developer?id=Mudtrack+Games",
                                        "https://play.mudtrack.example/store/apps/details?id=com.mudtrack.offroad",
                                        "https://mudtrack.example/privacy-policy.html"}));
}

TEST_F(MainMenuTest, TheKeysAloneWalkTheScreensAndBackStepsOutBeforeItAsksToQuit) {
    toMainMenu();
    EXPECT_EQ(focusedName(), "PlayButton");
    key("Return");
    EXPECT_EQ(screens(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(focusedName(), "LevelsButton");
    key("Return");
    EXPECT_EQ(screens(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(prefs.getInt("FreeMode", -1), 0);
    EXPECT_EQ(focusedName(), "ContinueButton");

    key("Escape");
    EXPECT_EQ(screens(), (std::vector<bool>{false, true, false})) << "one screen back, to the modes";
    key("Escape");
    EXPECT_EQ(screens(), (std::vector<bool>{true, false, false}));
    menu().SettingsBtnPressed();
    key("Escape");
    EXPECT_FALSE(shown(kSettings));
    // The press that closed the settings must not also reach the main screen, where the back key
    // asks to quit.
    EXPECT_EQ(engine::EntityPaths::find(engine, "ExitDialog"), nullptr);

    // On the main screen the back key asks to leave; on the dialog it closes it: three presses leave one.
    const auto dialogs = [&] { return engine.findObjectsOfType<game::ExitDialogButtonHandler>().size(); };
    key("Escape");
    EXPECT_EQ(dialogs(), 1u);
    EXPECT_DOUBLE_EQ(timeScale(), 0.001);
    EXPECT_EQ(focusedName(), "NoButton");
    key("Escape");
    EXPECT_EQ(dialogs(), 0u);
    EXPECT_DOUBLE_EQ(timeScale(), 1);
    EXPECT_EQ(focusedName(), "PlayButton");
    key("Escape");
    EXPECT_EQ(dialogs(), 1u);

    const std::size_t mark = logged.size();
    // The focus starts on NoButton, so it has to move right before Return confirms leaving.
    key("Right");
    key("Return");
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_THAT(infoSince(mark), testing::Contains("Quitting Application"));
}

TEST_F(MainMenuTest, TheBackKeyOnADialogClosesThatDialogAndNothingUnderIt) {
    // The openers run only inside the loop, after the menu has booted, so the lambdas may look up
    // handlers that do not exist yet at this point. Each row starts from the main screen that the
    // previous one returned to.
    const struct {
        const char* what;
        std::function<void()> open;
        const char* path;
    } dialogs[] = {
        {"exit", [this] { key("Escape"); }, "ExitDialog"},
        {"rate us", [this] { engine.findObjectOfType<game::MainMenuRateUsHandler>()->showRateUsDialog(); }, "RateUsDialog"},
        {"settings", [this] { menu().SettingsBtnPressed(); }, kSettings},
        {"controls", [this] { at("Canvas/ControlsScreen").setActive(true); }, "Canvas/ControlsScreen"},
    };
    toMainMenu();
    for (const auto& dialog : dialogs) {
        dialog.open();
        frames(1);
        ASSERT_TRUE(shown(dialog.path)) << dialog.what;
        key("Escape");
        frames(1);
        // A closed dialog may be gone from the scene or merely inactive, and both count as closed;
        // at() would throw in the first case.
        const engine::Entity* left = engine::EntityPaths::find(engine, dialog.path);
        EXPECT_TRUE(!left || !left->activeInHierarchy()) << dialog.what << " closes";
        EXPECT_EQ(engine::EntityPaths::find(engine, "ExitDialog"), nullptr) << dialog.what << ": no exit dialog opens under it";
        EXPECT_TRUE(shown(kMain)) << dialog.what;
        EXPECT_DOUBLE_EQ(timeScale(), 1) << dialog.what;
    }
    menu().SettingsBtnPressed();
    at("Canvas/ControlsScreen").setActive(true);
    frames(1);
    key("Escape");
    EXPECT_FALSE(shown("Canvas/ControlsScreen"));
    EXPECT_TRUE(shown(kSettings)) << "the controls screen closes alone: the settings are one step back";
}

TEST_F(MainMenuTest, TheBackdropTurnsInPlayAndStandsBehindADialogWithTheHeldPicture) {
    toMainMenu();
    const auto& camera = engine.createEntity("Camera").addComponent<game::BackdropCamera>();
    // One frame runs first, so that the baseline angle is taken from a camera that is already in
    // play.
    frames(1);
    float before = camera.angle;
    advance(2);
    EXPECT_NEAR(camera.angle - before, 2 * camera.degreesPerSecond, 0.1);
    key("Escape");
    before = camera.angle;
    // The exit dialog holds the time scale at 0.001, so ten seconds come to about 0.01 s of scaled
    // time. The angle may therefore move by no more than 0.05, and the view goes on from where it
    // stood.
    advance(10);
    EXPECT_NEAR(camera.angle, before, 0.05) << "closing the dialog would jump the view ahead";
}
