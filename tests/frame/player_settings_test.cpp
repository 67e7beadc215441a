// The player's machine settings: applied at start from the preferences, stored and applied when changed,
// and the graphics quality of a first start on the software renderer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "frame/player_settings.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/device/display.h"
#include "platform/device/quality_levels.h"
#include "platform/engine/log.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/vehicle/car_controller.h"

namespace {

using game::PlayerSettings;
using testing::HasSubstr;
using testing::IsEmpty;

// Treats each PlayerSettings object as one run of the game: building it reads the preferences and
// applies them to the audio, the display, the quality levels and the static control settings, and
// destroying it ends the run. The fixture's store and devices outlive these objects, so a second
// start sees what the first one stored. Tests change a live value directly between two runs to
// prove that the next start puts it back from the store. Errors logged on the way are collected
// for checking.
class PlayerSettingsTest : public testing::Test {
protected:
    PlayerSettingsTest() {
        log.addSink([this](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        });
    }
    // The sensitivity is a static member and would otherwise carry over into the next test.
    ~PlayerSettingsTest() override { engine::CarController::steeringSensitivity = 1; }

    std::unique_ptr<PlayerSettings> start(bool keepDisplay = false) {
        return std::make_unique<PlayerSettings>(PlayerSettings::Parts{prefs, log, audio, display, quality}, keepDisplay);
    }

    engine::MemoryPrefsStore prefs;
    engine::Log log;
    engine::AudioSystem audio{std::make_unique<engine::SilentAudioBackend>()};
    engine::Display display;
    // Takes the log at construction, so it has to be declared after it.
    engine::QualityLevels quality{log};
    std::vector<std::string> errors;
};

TEST_F(PlayerSettingsTest, ChangesApplyAtOnceAreStoredClampedAndComeBackAtTheNextStart) {
    {
        auto settings = start();
        settings->setSteeringSensitivity(150);
        // 140 is clamped to 100, a volume of 1. The sensitivity of 10 set further down is raised
        // to the lower limit, 50.
        settings->setMasterVolume(140);
        settings->setFullscreen(true);
        EXPECT_FLOAT_EQ(engine::CarController::steeringSensitivity, 1.5f);
        EXPECT_FLOAT_EQ(audio.masterVolume(), 1);
        EXPECT_TRUE(display.fullscreen());
        settings->setMasterVolume(30);
        settings->setSteeringSensitivity(10);
    }
    EXPECT_EQ(prefs.getInt("MasterVolume"), 30);
    EXPECT_EQ(prefs.getInt("SteeringSensitivity"), 50);
    // The first run has ended, so these three changes reach the devices but not the preferences.
    // Without them the restart would find the right values already in place and prove nothing.
    engine::CarController::steeringSensitivity = 1;
    audio.setMasterVolume(1);
    display.setFullscreen(false);
    auto restarted = start();
    EXPECT_EQ(restarted->steeringSensitivity(), 50);
    EXPECT_EQ(restarted->masterVolume(), 30);
    EXPECT_TRUE(restarted->fullscreen());
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(PlayerSettingsTest, TheWindowsOwnFullScreenKeyIsKeptUnlessTheCommandLineChoseForThisRun) {
    {
        auto settings = start();
        // Stands for a change made by the window itself and not through the settings; the running
        // settings object has to hear of it and store it.
        display.noteFullscreen(true);  // F11
        EXPECT_EQ(prefs.getInt("FullScreen"), 1);
    }
    display.noteFullscreen(false);
    prefs.setInt("FullScreen", 0);
    display.setFullscreen(true);  // --fullscreen
    // With keepDisplay set, the stored 0 does not undo the full screen chosen before the start.
    auto settings = start(true);
    EXPECT_TRUE(display.fullscreen());
    display.noteFullscreen(false);
    EXPECT_EQ(prefs.getInt("FullScreen"), 0);
}

TEST_F(PlayerSettingsTest, StoredValuesOutOfRangeGiveTheDefaultAndAnErrorLineEach) {
    // Bad stored values are not clamped the way the setters clamp: 9000 reads as the default 100,
    // not as the limit 200, and -5 reads as 100, not 0.
    prefs.setInt("SteeringSensitivity", 9000);
    prefs.setInt("MasterVolume", -5);
    prefs.setInt("FullScreen", 2);
    auto settings = start();
    EXPECT_EQ(settings->steeringSensitivity(), 100);
    EXPECT_EQ(settings->masterVolume(), 100);
    EXPECT_FALSE(settings->fullscreen());
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0], HasSubstr("preference \"SteeringSensitivity\" holds 9000, outside 50..200"));
    EXPECT_EQ(prefs.getInt("MasterVolume"), -5) << "left for the player to set again";
}

// The music and effects volumes and when the on-screen controls show: each under its own key, its default
// on a first start, stored and applied at once, back at the next start, and a bad stored value falls back.
TEST_F(PlayerSettingsTest, TheSoundVolumesAndTheOnScreenControlsAreStoredAppliedAndFallBackFromBadValues) {
    using OnScreen = engine::VehicleControls::OnScreen;
    struct Case {
        const char* key;
        int fallback;                          // the default, on a first start and over a bad stored value
        std::function<int()> applied;           // what the game runs with now
        std::function<void(PlayerSettings&, int)> set;
        int chosen, bad;
    };
    // Adding 0.5 rounds to the nearest whole number. A volume of 0.7 held as a float may give
    // slightly less than 70 when multiplied, and plain truncation would then read 69.
    const auto music = [this] { return static_cast<int>(audio.groupVolume(engine::SoundGroup::Music) * 100 + 0.5f); };
    const auto effects = [this] { return static_cast<int>(audio.groupVolume(engine::SoundGroup::Effects) * 100 + 0.5f); };
    const auto onScreen = [] { return static_cast<int>(engine::VehicleControls::onScreen); };
    const Case cases[] = {
        {"MusicVolume", 100, music, [](PlayerSettings& s, int v) { s.setMusicVolume(v); }, 40, 101},
        {"EffectsVolume", 100, effects, [](PlayerSettings& s, int v) { s.setEffectsVolume(v); }, 70, -10},
        {"OnScreenControls", 0, onScreen, [](PlayerSettings& s, int v) { s.setOnScreenControls(OnScreen(v)); }, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        errors.clear();
        // The temporary object lives to the end of this statement, long enough to take the change,
        // and is then gone.
        c.set(*start(), c.chosen);  // an earlier run's choice, for the first start to replace
        engine::MemoryPrefsStore fresh;
        // Built and dropped at once: what counts is what the constructor applies from an empty
        // store.
        PlayerSettings(PlayerSettings::Parts{fresh, log, audio, display, quality});
        EXPECT_EQ(c.applied(), c.fallback) << "a first start";
        EXPECT_FALSE(fresh.find(c.key)) << "a first start stores nothing";
        {
            auto settings = start();
            c.set(*settings, c.chosen);
            EXPECT_EQ(c.applied(), c.chosen) << "applied at once";
            EXPECT_EQ(prefs.getInt(c.key), c.chosen) << "stored at once";
        }
        // Going through the setter also stores the fallback, so the next line writes the chosen
        // value straight into the store, leaving store and game in disagreement.
        c.set(*start(), c.fallback);  // the game changed back behind the store's back...
        prefs.setInt(c.key, c.chosen);
        start();
        EXPECT_EQ(c.applied(), c.chosen) << "...and the next start applies what is stored";
        prefs.setInt(c.key, c.bad);
        start();
        EXPECT_EQ(c.applied(), c.fallback);
        // Of all the starts in this round only the last one meets a bad value, so exactly one line
        // is expected.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("preference \"" + std::string(c.key) + "\" holds " + std::to_string(c.bad)));
        // A bad value left here would be reported again by each start in the next round and upset
        // its count of one.
        prefs.setInt(c.key, c.fallback);
    }
    auto settings = start();
    settings->setMusicVolume(130);
    EXPECT_EQ(prefs.getInt("MusicVolume"), 100) << "clamped";
    // Another static value, which the fixture's destructor does not reset.
    engine::VehicleControls::onScreen = OnScreen::Auto;
}

TEST_F(PlayerSettingsTest, AFirstStartOnTheSoftwareRendererStartsAtTheLowestQualityAndLaterTheStoredOne) {
    struct Case {
        const char* driver;
        std::optional<int> stored;
        int level;
        std::optional<int> storedAfter;
    };
    // The stored number and the level run in opposite directions: stored 3 is level 0, 2 is level
    // 1 and 1 is level 2. Only the software renderer with nothing stored gets a value written, the
    // 3 for the lowest level. The 7 fits no level, so the level stays at 2 and the 7 is kept.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", std::nullopt, 0, 3},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1, 2, 1},  // the player chose since: kept
        {"Mesa Intel(R) UHD Graphics 620", std::nullopt, 2, std::nullopt},
        {"", std::nullopt, 2, std::nullopt},  // nothing draws
        {"Mesa Intel(R) UHD Graphics 620", 2, 1, 2},
        {"llvmpipe", 7, 2, 7},  // the settings dialog's to report
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + " " + std::to_string(c.stored.value_or(-1)));
        // New for each row, like the quality levels below, so that a value written by one row does
        // not make the next look like a later start.
        engine::MemoryPrefsStore fresh;
        if (c.stored) fresh.setInt("QualitySetting", *c.stored);
        engine::QualityLevels levels(log);
        // Has to be set before the settings are built, since the choice of quality is made during
        // construction.
        display.setGraphicsDriver(c.driver);
        PlayerSettings settings({fresh, log, audio, display, levels});
        EXPECT_EQ(levels.level(), c.level);
        const auto after = fresh.find("QualitySetting");
        // Looks at the store itself and not through a default, to tell an absent key from a stored
        // 1.
        EXPECT_EQ(after ? std::optional(std::get<int>(*after)) : std::nullopt, c.storedAfter);
    }
}

}  // namespace
