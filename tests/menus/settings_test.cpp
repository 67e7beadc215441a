/*
 * Checks the settings dialog and the sound switch inside a level: a press changes the live
 * setting, the stored value and what is shown, and these have to agree. Stored values are written
 * before the menu or level loads, because loading is when quality and volume are restored.
 * Entering a scene again plays the part of a later run, with the same store underneath.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/kit/gp_sound_settings.h"
#include "menus/main_menu/mainmenu_settings_handler.h"
#include "menus_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace {
constexpr const char* kDialog = "Canvas/SettingDialogueBox/Panel/";
}  // namespace

class SettingsTest : public MenusFixture {
protected:
    void openSettings() {
        click("Canvas/MainMenuScreen/SettingsButton");
        frames(1);
    }
    // Which of the High, Medium and Low markers show.
    std::vector<bool> markers() {
        std::vector<bool> out;
        for (const char* name : {"QualityHigh", "QualityMedium", "QualityLow"})
            out.push_back(shown(std::string(kDialog) + name + "/Marker"));
        return out;
    }
    int qualityLevel() const { return device.qualityLevels.level(); }
};

TEST_F(SettingsTest, TheQualityButtonCyclesHighMediumLowWithOneMarkerShown) {
    toMainMenu();
    openSettings();
    EXPECT_EQ(markers(), (std::vector<bool>{false, false, false}));
    // The device level and the stored value run in opposite directions: High is level 2 stored as
    // 1, Low is level 0 stored as 3. The fourth press wraps from Low back to High.
    const struct {
        int level;
        std::vector<bool> markers;
        int stored;
    } presses[] = {{2, {true, false, false}, 1}, {1, {false, true, false}, 2}, {0, {false, false, true}, 3}, {2, {true, false, false}, 1}};
    for (const auto& press : presses) {
        click(std::string(kDialog) + "QualityButton");
        EXPECT_EQ(qualityLevel(), press.level);
        EXPECT_EQ(markers(), press.markers);
        EXPECT_EQ(prefs.getInt("QualitySetting"), press.stored);
    }
}

TEST_F(SettingsTest, AStoredQualityIsAppliedOnStartAndShownAndAnUnknownOneIsReported) {
    prefs.setInt("QualitySetting", 3);
    toMainMenu();
    EXPECT_EQ(qualityLevel(), 0);
    openSettings();
    EXPECT_EQ(markers(), (std::vector<bool>{false, false, true}));
    // The stored 3 is Low, the end of the cycle, so the next press gives High, level 2.
    click(std::string(kDialog) + "QualityButton");
    EXPECT_EQ(qualityLevel(), 2) << "the press moves on from the stored setting";

    prefs.setInt("QualitySetting", 7);
    const std::size_t mark = logged.size();
    enter("MainMenu");
    EXPECT_EQ(errorsSince(mark),
              std::vector<std::string>{"the stored \"QualitySetting\" 7 is none of 1, 2 or 3; the quality stays High"});
    openSettings();
    // No marker stands for 7, and the next press starts the cycle at High.
    EXPECT_EQ(markers(), (std::vector<bool>{false, false, false}));
    click(std::string(kDialog) + "QualityButton");
    EXPECT_EQ(prefs.getInt("QualitySetting"), 1) << "the dialog still works";
}

TEST_F(SettingsTest, TheStoredSoundHoldsFromTheMenusFirstFrameOpeningTheSettingsChangesNothingAndThePressFlipsIt) {
    const struct {
        const char* what;
        int stored;  // -1: absent
        float volumeAtStart;
        const char* captionAtStart;
        int storedAfterPress;
    } cases[] = {{"a fresh game", -1, 1, "Sound on", 0}, {"muted in an earlier run", 0, 0, "Sound off", 1}};
    for (const auto& c : cases) {
        // A row with -1 writes nothing, so it has to come first, while the key is still absent.
        if (c.stored >= 0) prefs.setInt("AudioState", c.stored);
        audio->setListenerVolume(1);  // as every run starts
        // Only the first row boots the game; the second loads the menu again in the running
        // engine.
        if (&c == &cases[0])
            toMainMenu();
        else
            enter("MainMenu");
        const std::string button = std::string(kDialog) + "SoundButton";
        EXPECT_FLOAT_EQ(audio->listenerVolume(), c.volumeAtStart) << c.what << ": the menu's music plays as stored";
        openSettings();
        EXPECT_FLOAT_EQ(audio->listenerVolume(), c.volumeAtStart) << c.what << ": opening the dialog changes nothing";
        // Read with -1 as the default, so the fresh game also proves that opening the dialog does
        // not write the key.
        EXPECT_EQ(prefs.getInt("AudioState", -1), c.stored) << c.what;
        EXPECT_NE(at(button + "/Label").requireComponent<engine::Text>().text.find(c.captionAtStart), std::string::npos) << c.what;
        click(button);
        EXPECT_EQ(prefs.getInt("AudioState", -1), c.storedAfterPress) << c.what;
        // The volume is either 0 or 1, so 1 minus the starting volume is the flipped state.
        EXPECT_FLOAT_EQ(audio->listenerVolume(), 1 - c.volumeAtStart) << c.what;
        EXPECT_EQ(at(button).requireComponent<engine::Image>().sprite, c.storedAfterPress ? "SoundOn" : "SoundOff") << c.what;
    }
}

TEST_F(SettingsTest, TheInLevelSwitchRestoresTheStoredStateAndCountsAnythingButOneAsMuted) {
    engine.scenes().add("Level", [](engine::Scene& scene) {
        auto& sound = scene.createEntity("Sound").addComponent<game::GPSoundSettings>();
        sound.MuteBtnSprite = scene.createEntity("Mute");
        sound.LoudBtnSprite = scene.createEntity("Loud");
    });
    // An absent key counts as sound on and is stored as 1, while 2 mutes and is rewritten as 0.
    // The absent row must run first, since nothing removes the key afterwards.
    const struct {
        int stored;  // -1: absent
        float volume;
        int rewritten;
    } cases[] = {{-1, 1, 1}, {0, 0, 0}, {2, 0, 0}};
    for (const auto& c : cases) {
        if (c.stored >= 0) prefs.setInt("AudioState", c.stored);
        enter("Level");
        EXPECT_FLOAT_EQ(audio->listenerVolume(), c.volume) << c.stored;
        EXPECT_EQ(prefs.getInt("AudioState"), c.rewritten) << c.stored;
        EXPECT_EQ(shown("Mute"), c.volume == 0) << c.stored;
        EXPECT_EQ(shown("Loud"), c.volume == 1) << c.stored;
    }
    // The last row left the sound muted, so one switch has to bring back volume 1 and store 1.
    engine.findObjectOfType<game::GPSoundSettings>()->ChangeSoundSettings();
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 1);
    EXPECT_EQ(prefs.getInt("AudioState"), 1);
}

TEST_F(SettingsTest, TheFrameRateSwitchPutsTheOverlayUpForEverySceneAndTheNextRun) {
    toMainMenu();
    openSettings();
    ASSERT_TRUE(click(std::string(kDialog) + "FpsToggle"));
    EXPECT_EQ(prefs.getInt("ShowFps"), 1);
    enter("LevelSelection");
    // The frame is run by hand so that the overlay's items can be read straight after the step
    // that draws them.
    ui.beginFrame();
    engine.step(kDt);
    ASSERT_FALSE(ui.gui().items().empty());
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(ui.gui().items().back().text.rfind("FPS:", 0), 0u);

    enter("MainMenu");
    openSettings();
    EXPECT_TRUE(at(std::string(kDialog) + "FpsToggle").requireComponent<engine::Toggle>().isOn());
    click(std::string(kDialog) + "FpsToggle");
    frames(1);
    ui.beginFrame();
    engine.step(kDt);
    EXPECT_TRUE(ui.gui().items().empty());
}
