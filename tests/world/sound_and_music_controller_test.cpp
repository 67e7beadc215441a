// The one music and effects player: who registers, what a later copy does, and when effects are heard.
#include <gmock/gmock.h>

#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/device/random_source.h"
#include "platform/engine/engine.h"
#include "platform/prefs/memory_prefs_store.h"
#include "sound/sound_and_music_controller.h"
#include "sound/sound_and_music_objects.h"

using game::SoundAndMusicController;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Boots an engine on a silent audio backend and in-memory prefs, then drives the controller
// through its static Instance. Time moves only through frame(), and results are read from the
// sources' play counts, the backend's heard list and the logged errors. Both scenes place the same
// controller, so loading "Later" after "Boot" produces a second copy.
class SoundAndMusicControllerTest : public ::testing::Test {
protected:
    SoundAndMusicControllerTest() {
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        // Taken before the move, which leaves backend null; the raw pointer is how tests later ask
        // what was heard.
        silent = backend.get();
        audio = std::make_unique<engine::AudioSystem>(std::move(backend));
        engine.services().provide(*audio);
        engine.services().provide<engine::PrefsStore>(prefs);
        engine.services().provide(random);
        engine.log().addSink([this](const engine::LogLine& line) { errors += line.text + "\n"; });
        engine.scenes().add("Boot", [](engine::Scene& scene) { game::placeSoundAndMusicController(scene); });
        engine.scenes().add("Later", [](engine::Scene& scene) { game::placeSoundAndMusicController(scene); });
        engine.scenes().boot("Boot");
        frame();
    }

    // Audio has its own clock, so it must be advanced beside the engine or a started effect would
    // never finish.
    void frame() {
        engine.step(1.0 / 60);
        audio->advance(1.0 / 60);
    }

    SoundAndMusicController& controller() { return *SoundAndMusicController::Instance; }

    std::unique_ptr<engine::AudioSystem> audio;  // outlives the engine, whose sources it lists
    engine::SilentAudioBackend* silent = nullptr;
    engine::MemoryPrefsStore prefs;
    engine::RandomSource random;
    // Members are destroyed in reverse order, so the engine goes before the audio, prefs and
    // random services registered with it.
    engine::Engine engine;
    std::string errors;
};

TEST_F(SoundAndMusicControllerTest, ACopyInALaterSceneRemovesItselfOnItsFirstFrameAndTheMusicPlaysOn) {
    SoundAndMusicController* first = SoundAndMusicController::Instance.get();
    ASSERT_NE(first, nullptr);
    controller().SetMainMenuMusic();
    controller().PlayMusic();
    // The load takes effect in the next step, so it needs one frame for the switch and another for
    // the copy to remove itself.
    engine.loadScene("Later");
    frame();  // the switch
    EXPECT_EQ(engine.countOfType<SoundAndMusicController>(), 2) << "the copy is there until its first frame";
    frame();
    EXPECT_EQ(engine.countOfType<SoundAndMusicController>(), 1);
    EXPECT_EQ(SoundAndMusicController::Instance.get(), first);
    EXPECT_EQ(first->entity().scene().name(), "DontDestroyOnLoad");
    EXPECT_TRUE(first->Music->isPlaying());
    // A restart by the copy or the scene switch would have made this 2.
    EXPECT_EQ(first->Music->plays(), 1) << "not restarted";
}

TEST_F(SoundAndMusicControllerTest, EachEffectIsAOneShotOfItsOwnSourceWhileSoundIsOne) {
    struct Case {
        // Pairing each method with its source as member pointers lets one loop body check all the
        // effects.
        void (SoundAndMusicController::*play)();
        engine::Ref<engine::SoundSource> SoundAndMusicController::*source;
        const char* clip;
    };
    const Case cases[] = {
        {&SoundAndMusicController::PlayButtonPressedSound, &SoundAndMusicController::buttonClick, "click"},
        {&SoundAndMusicController::PlayKeyHitSound, &SoundAndMusicController::KeyHit, "key_pickup"},
        {&SoundAndMusicController::PlayMissionFailSound, &SoundAndMusicController::missionFailed, "fail"},
        {&SoundAndMusicController::PlayMissionCompleteSound, &SoundAndMusicController::missionCompleted, "complete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        engine::SoundSource& source = *(controller().*c.source);
        // The 2 shows that the setting is compared with 1 rather than treated as on when nonzero.
        for (int sound : {0, 2}) {
            prefs.setInt("Sound", sound);
            (controller().*c.play)();
        }
        EXPECT_EQ(source.plays(), 0) << "silent unless \"Sound\" is exactly 1";
        prefs.setInt("Sound", 1);
        (controller().*c.play)();
        EXPECT_EQ(source.plays(), 1);
        EXPECT_FALSE(source.isPlaying()) << "a one-shot, not the source's main voice";
        // ElementsAre demands exactly one entry, so an effect left over from the previous case
        // would fail here.
        EXPECT_THAT(silent->heard(), ElementsAre(::testing::Field(&engine::SilentAudioBackend::Heard::clip, c.clip)));
        // 60 frames of 1/60 s make one second, which empties the heard list for the next case.
        for (int i = 0; i < 60; ++i) frame();  // every effect is over in a second
    }
}

TEST_F(SoundAndMusicControllerTest, TwoQuickPressesOverlapAndNoSoundStillLetsTheMusicPlay) {
    // The test has stored no "Sound" value yet, and both presses are still expected to be heard.
    controller().PlayButtonPressedSound();
    // Only 1/60 s passes, so the first click is still sounding when the second starts and the
    // backend hears two.
    frame();
    controller().PlayButtonPressedSound();
    EXPECT_EQ(controller().buttonClick->plays(), 2);
    EXPECT_EQ(silent->heard().size(), 2u);

    prefs.setInt("Sound", 0);
    controller().SetGameplayMusic();
    controller().PlayMusic();
    controller().PlayButtonPressedSound();
    EXPECT_TRUE(controller().Music->isPlaying());
    // Still 2, because the third press came with "Sound" at 0, which holds back effects but not
    // music.
    EXPECT_EQ(controller().buttonClick->plays(), 2);
}

TEST_F(SoundAndMusicControllerTest, TrackPicksComeFromTheirListAndPlayMusicRestartsFromTheBeginning) {
    // A set drops repeats and sorts names, so the order of the random picks does not matter. With
    // two equally likely tracks, 20 picks would miss one about once in 524,288 runs.
    std::set<std::string> picked;
    for (int i = 0; i < 20; ++i) {
        controller().SetMainMenuMusic();
        picked.insert(controller().Music->clip()->name());
    }
    EXPECT_THAT(picked, ElementsAre("music_calm", "music_menu"));
    EXPECT_FALSE(controller().Music->isPlaying()) << "picking does not start it";
    controller().PlayMusic();
    frame();
    controller().PlayMusic();
    // The second call counts as a new play although the track was already running.
    EXPECT_EQ(controller().Music->plays(), 2);
    controller().MuteMusic();
    EXPECT_FALSE(controller().Music->isPlaying());
}

TEST_F(SoundAndMusicControllerTest, AnEmptyTrackListFailsThePickAndKeepsTheTrack) {
    controller().SetMainMenuMusic();
    auto before = controller().Music->clip();
    controller().gameplayMusic.clear();
    // The guard turns the failed pick into a log line, which the fixture's sink appends to errors,
    // and the test carries on.
    engine.guarded(controller(), "SetGameplayMusic", [&] { controller().SetGameplayMusic(); });
    EXPECT_THAT(errors, HasSubstr("SoundAndMusicController.SetGameplayMusic on 'SoundAndMusicController' failed: index 0 is outside a list of 0"));
    // The pick fails before a new clip is assigned, so the menu track stays in place.
    EXPECT_EQ(controller().Music->clip(), before);
}

}  // namespace
