// Sound sources over time on the silent backend: what sounds, for how long, how loud, and what silences it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/json_codec.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::Field;
using testing::FloatEq;
using testing::HasSubstr;

class SoundSourceTest : public testing::Test {
protected:
    // The car and its source are members and so exist before this body provides the audio system.
    // A source must therefore look for the service when it needs it, not when it is added.
    SoundSourceTest() {
        auto backend = std::make_unique<SilentAudioBackend>();
        // Ownership moves into the audio system on the next line. This plain pointer stays for
        // looking at the voices and is valid as long as audio is.
        silent = backend.get();
        audio = std::make_unique<AudioSystem>(std::move(backend));
        engine.services().provide(*audio);
        engine.log().addSink([this](const LogLine& line) { logLines.push_back(line.text); });
    }

    // One frame, with sound moved on by the same real time, as the app's loop does.
    void frame(double seconds) {
        engine.step(seconds);
        // The audio system receives the seconds as they are, not multiplied by the time scale, so
        // voices run on real time whatever the game clock does.
        audio->advance(seconds);
    }

    // The clips of the voices now sounding, in the order they were started. A muted voice still
    // counts, since it is playing at loudness 0.
    std::vector<std::string> heardClips() const {
        std::vector<std::string> clips;
        for (const auto& voice : silent->heard()) clips.push_back(voice.clip);
        return clips;
    }

    // Declared before the engine and so destroyed after it, because the log's sink writes here.
    std::vector<std::string> logLines;
    Engine engine;
    SilentAudioBackend* silent = nullptr;
    std::unique_ptr<AudioSystem> audio;
    std::shared_ptr<AudioClip> horn = std::make_shared<AudioClip>("horn", 1.0);
    std::shared_ptr<AudioClip> splash = std::make_shared<AudioClip>("splash", 0.5);
    // Owned by the engine. Once the entity is destroyed, this reference and the one to its source
    // may no longer be used.
    Entity& car = engine.createEntity("Car");
    SoundSource& source = car.addComponent<SoundSource>();
};

TEST_F(SoundSourceTest, PlaysForTheClipLengthOfRealTime) {
    source.setClip(horn);
    source.play();
    // The horn lasts 1.0 s, so it is still sounding at 0.6 s and over at 1.1 s.
    frame(0.6);
    EXPECT_TRUE(source.isPlaying());
    frame(0.5);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(silent->heard().empty());
}

TEST_F(SoundSourceTest, SoundIgnoresTheTimeScale) {
    source.setClip(horn);
    source.play();
    // Game time stands still from here, yet the 1.0 s clip must be over after 1.1 s of real time.
    engine.clock().setTimeScale(0);
    frame(1.1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SoundSourceTest, PlayAgainRestartsFromTheBeginning) {
    source.setClip(horn);
    source.play();
    frame(0.8);
    source.play();
    // 1.3 s after the first play a clip that had not been restarted would be over. Restarted at
    // 0.8 s, it is only halfway through.
    frame(0.5);
    EXPECT_TRUE(source.isPlaying());
    // The second play replaces the main voice instead of adding one, while plays() counts both
    // calls.
    EXPECT_THAT(heardClips(), ElementsAre("horn"));
    EXPECT_EQ(source.plays(), 2);
}

TEST_F(SoundSourceTest, LoopKeepsPlayingUntilStopped) {
    source.setClip(horn);
    source.setLoop(true);
    source.play();
    // Ends in the middle of the eleventh round of a 1.0 s clip, well past the point where a voice
    // without looping would have stopped.
    frame(10.3);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(silent->heard().empty());
}

TEST_F(SoundSourceTest, OneShotsOverlapTheMainVoiceAndEachOther) {
    source.setClip(horn);
    source.setLoop(true);
    source.play();
    source.playOneShot(splash);
    source.playOneShot(splash, 0.5f);
    EXPECT_THAT(heardClips(), ElementsAre("horn", "splash", "splash"));
    // One-shots count as plays: one main voice and two splashes.
    EXPECT_EQ(source.plays(), 3);

    // The splash lasts 0.5 s, so both one-shots have run out by themselves and only the looping
    // horn is left.
    frame(0.6);
    EXPECT_THAT(heardClips(), ElementsAre("horn"));
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(SoundSourceTest, AOneShotAloneIsNotTheSourcePlaying) {
    source.playOneShot(splash);
    // isPlaying() speaks of the main voice alone, even though the source is audibly making a
    // sound.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_THAT(heardClips(), ElementsAre("splash"));
}

TEST_F(SoundSourceTest, ListenerVolumeScalesEveryVoiceSoundingOrNot) {
    source.setClip(horn);
    source.setVolume(0.5f);
    source.play();
    audio->setListenerVolume(0.5f);
    // Started after the listener volume changed, while the horn was already sounding, so both
    // kinds of voice are covered. The horn comes to 0.5 × 0.5 = 0.25 and the splash to 0.5 × 0.5 ×
    // 0.5 = 0.125, since a one-shot's own volume multiplies the source's.
    source.playOneShot(splash, 0.5f);
    EXPECT_FLOAT_EQ(silent->masterVolume(), 0.5f);
    EXPECT_THAT(silent->heard(), ElementsAre(Field(&SilentAudioBackend::Heard::loudness, FloatEq(0.25f)),
                                             Field(&SilentAudioBackend::Heard::loudness, FloatEq(0.125f))));

    // Values outside 0 to 1 are clamped: 7 becomes 1 and -1 becomes 0. NaN has no nearest bound,
    // so it throws and leaves the last volume, 0, in place.
    audio->setListenerVolume(7);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 1);
    audio->setListenerVolume(-1);
    EXPECT_FLOAT_EQ(silent->masterVolume(), 0);
    EXPECT_THROW(audio->setListenerVolume(std::nanf("")), EngineError);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0);
}

TEST_F(SoundSourceTest, MasterVolumeScalesTheListenerVolumeAndSurvivesTheSoundSwitch) {
    // The backend gets the product of master and listener volume. The two are stored apart, so a
    // listener volume of 0 silences everything without losing the 0.4.
    audio->setMasterVolume(0.4f);
    EXPECT_FLOAT_EQ(silent->masterVolume(), 0.4f);
    audio->setListenerVolume(0);  // the sound switch off, then on again: the player's level comes back
    EXPECT_FLOAT_EQ(silent->masterVolume(), 0);
    audio->setListenerVolume(1);
    EXPECT_FLOAT_EQ(silent->masterVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 1);
    audio->setMasterVolume(3);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 1);
    EXPECT_THROW(audio->setMasterVolume(std::nanf("")), EngineError);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 1);
}

TEST_F(SoundSourceTest, PitchSpeedsTheLoopingMainVoiceOnlyAndStaysInRange) {
    source.setClip(horn);
    source.setLoop(true);
    source.setPitch(1.5f);
    source.play();  // a pitch set before play holds from the start
    source.playOneShot(splash);
    // The looping main voice takes the source's pitch, and the one-shot keeps a rate of 1 though
    // the same source started it.
    EXPECT_THAT(silent->heard(), ElementsAre(Field(&SilentAudioBackend::Heard::rate, FloatEq(1.5f)),
                                             Field(&SilentAudioBackend::Heard::rate, FloatEq(1))));
    // Changing the pitch reaches the voice already sounding. Out-of-range values are clamped to
    // the nearest limit, so 9 gives kMaxPitch and 0 gives kMinPitch rather than a voice standing
    // still.
    source.setPitch(9);
    EXPECT_FLOAT_EQ(source.pitch(), SoundSource::kMaxPitch);
    EXPECT_FLOAT_EQ(silent->heard()[0].rate, SoundSource::kMaxPitch);
    source.setPitch(0);
    EXPECT_FLOAT_EQ(silent->heard()[0].rate, SoundSource::kMinPitch);
    EXPECT_THROW(source.setPitch(std::nanf("")), EngineError);

    // The source's pitch is still at kMinPitch here, but without looping it is not applied: the
    // new voice runs at rate 1 and is over after 1.05 s.
    source.setLoop(false);
    source.play();
    EXPECT_FLOAT_EQ(silent->heard().back().rate, 1) << "a voice that ends by its length keeps its pace";
    frame(1.05);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SoundSourceTest, MuteSilencesWithoutStopping) {
    source.setClip(horn);
    // Clamped to 1, which is also the loudness that must return when the mute is lifted.
    source.setVolume(3);
    EXPECT_FLOAT_EQ(source.volume(), 1);
    source.play();
    // The voice stays in the backend's list at loudness 0 and its time runs on, which makes muting
    // different from stopping.
    source.setMute(true);
    ASSERT_EQ(silent->heard().size(), 1u);
    EXPECT_FLOAT_EQ(silent->heard()[0].loudness, 0);
    EXPECT_TRUE(source.isPlaying());
    source.setMute(false);
    EXPECT_FLOAT_EQ(silent->heard()[0].loudness, 1);
}

TEST_F(SoundSourceTest, DeactivatingDisablingOrDestroyingTheSourceSilencesIt) {
    source.setClip(horn);
    source.setLoop(true);
    struct Case {
        const char* what;
        std::function<void()> silence;
    };
    const Case cases[] = {
        {"deactivate the entity", [&] { car.setActive(false); }},
        {"disable the source", [&] { source.setEnabled(false); }},
        {"destroy the entity", [&] { engine.destroy(car); }},
    };
    // Destroying comes last: the entity is gone after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the case before, so that each round begins with an active entity and an enabled
        // source.
        car.setActive(true);
        source.setEnabled(true);
        source.play();
        // A one-shot runs beside the looping main voice, so the check proves that silencing
        // reaches both and not only the voice isPlaying() looks at.
        source.playOneShot(splash);
        c.silence();
        frame(0.1);
        EXPECT_TRUE(silent->heard().empty());
        // The source must also leave the audio system's own list, or the system would go on
        // handling a source that is switched off or gone.
        EXPECT_TRUE(audio->sources().empty());
    }
}

TEST_F(SoundSourceTest, PlayingWhatCannotPlayWarnsAndStartsNothing) {
    // No clip has been set yet. This is the first of three refusals, and each logs exactly one
    // warning, in the order of the calls.
    source.play();
    source.setClip(horn);
    car.setActive(false);
    source.play();
    source.playOneShot(nullptr);
    // A refused play is not counted, so plays() tells how many sounds really started.
    EXPECT_EQ(source.plays(), 0);
    EXPECT_TRUE(silent->heard().empty());
    EXPECT_THAT(logLines, ElementsAre(HasSubstr("SoundSource on 'Car' has no clip to play"),
                                      HasSubstr("SoundSource on 'Car' cannot play"),
                                      HasSubstr("SoundSource on 'Car' cannot playOneShot")));
    // A volume that is not a number is an error and throws, whereas a sound that cannot play only
    // warns and lets the game go on.
    EXPECT_THROW(source.setVolume(std::nanf("")), EngineError);
}

TEST_F(SoundSourceTest, SummaryShowsClipPlayingAndPlays) {
    EXPECT_EQ(summarizeEntity(car)["sound"], (json{{"clip", nullptr}, {"playing", false}, {"plays", 0}}));
    source.setClip(horn);
    source.play();
    source.playOneShot(splash);
    // The one-shot raises plays to 2, but clip and playing describe the main voice.
    EXPECT_EQ(summarizeEntity(car)["sound"], (json{{"clip", "horn"}, {"playing", true}, {"plays", 2}}));
}

TEST(SoundSourceWithoutAudio, ComesUpQuietlyAndNamesTheMissingServiceWhenPlayed) {
    std::vector<std::string> errors;
    Engine engine;
    engine.log().addSink([&](const LogLine& line) { errors.push_back(line.text); });
    auto& source = engine.createEntity("Radio").addComponent<SoundSource>();
    // Adding a source to an engine without audio logs nothing. The missing service matters only
    // once something is played.
    EXPECT_TRUE(errors.empty());
    source.setClip(std::make_shared<AudioClip>("song", 3.0));
    // Written as a try block so that the message can be checked. ADD_FAILURE reports the missing
    // exception without throwing, so the handler below cannot swallow it.
    try {
        source.play();
        ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
        EXPECT_THAT(e.what(), HasSubstr("no AudioSystem was provided"));
    }
}

TEST_F(SoundSourceTest, AWorldSoundGoesOnUnheardWhileGameTimeStandsAndAnInterfaceSoundPlaysOn) {
    source.setClip(horn);
    source.setLoop(true);
    source.setVolume(0.5f);
    // No fade time is given, so the sound drops out within a single frame. The click source below
    // keeps the default and plays through the pause.
    source.setPausesWithGame(true);
    source.play();
    SoundSource& click = engine.createEntity("Click").addComponent<SoundSource>();
    click.setClip(splash);
    click.setLoop(true);
    click.play();
    const auto loudness = [this] {
        std::vector<float> out;
        for (const auto& voice : silent->heard()) out.push_back(voice.loudness);
        return out;
    };
    frame(0.1);
    EXPECT_THAT(loudness(), ElementsAre(FloatEq(0.5f), FloatEq(1)));
    // A time scale close to zero counts as standing still just as zero does, so a game that slows
    // to a crawl for its menus silences its world sounds too.
    for (double crawl : {0.01, 0.001, 0.0}) {
        engine.clock().setTimeScale(crawl);
        frame(0.1);
        EXPECT_THAT(loudness(), ElementsAre(FloatEq(0), FloatEq(1))) << "at a time scale of " << crawl;
    }
    EXPECT_TRUE(source.isPlaying()) << "the voice goes on, so that it takes up where it has got to";
    engine.clock().setTimeScale(1);
    frame(0.1);
    EXPECT_THAT(loudness(), ElementsAre(FloatEq(0.5f), FloatEq(1)));
    // The same voice became audible again; nothing was started a second time.
    EXPECT_EQ(source.plays(), 1);
}

}  // namespace

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::FloatEq;

// Loudness per voice in the order of starting, so the positions in the expectations below follow
// the order of the play calls in a test. Muted or paused voices keep their place with a 0.
std::vector<float> loudness(const SilentAudioBackend& silent) {
    std::vector<float> out;
    for (const auto& voice : silent.heard()) out.push_back(voice.loudness);
    return out;
}

// No frame is stepped in this test, so the volumes must reach sounding voices within the call
// itself. The car's source is never given a group and still follows the Effects volume.
TEST_F(SoundSourceTest, TheMusicAndTheEffectsVolumesEachScaleTheirOwnSourcesAtOnce) {
    SoundSource& music = engine.createEntity("Music").addComponent<SoundSource>();
    music.setGroup(SoundGroup::Music);
    music.setClip(horn);
    music.setLoop(true);
    music.play();
    source.setClip(horn);
    source.setLoop(true);
    source.play();
    audio->setGroupVolume(SoundGroup::Music, 0.3f);
    EXPECT_THAT(loudness(*silent), ElementsAre(FloatEq(0.3f), FloatEq(1)));
    audio->setGroupVolume(SoundGroup::Effects, 0.6f);
    // 0.6 for the group times 0.5 for the one-shot gives 0.3. Halving the master volume next
    // halves all three voices, to 0.15, 0.3 and 0.15.
    source.playOneShot(splash, 0.5f);  // a one-shot started later is an effect too
    EXPECT_THAT(loudness(*silent), ElementsAre(FloatEq(0.3f), FloatEq(0.6f), FloatEq(0.3f)));
    audio->setMasterVolume(0.5f);
    EXPECT_THAT(loudness(*silent), ElementsAre(FloatEq(0.15f), FloatEq(0.3f), FloatEq(0.15f)));
    // Clamped to 1 like the other volumes, and NaN again throws.
    audio->setGroupVolume(SoundGroup::Music, 4);
    EXPECT_FLOAT_EQ(audio->groupVolume(SoundGroup::Music), 1);
    EXPECT_THROW(audio->setGroupVolume(SoundGroup::Effects, std::nanf("")), EngineError);
}

TEST_F(SoundSourceTest, MusicThatPausesWithTheGameFadesOutOverItsTimeAndBackInOnResume) {
    source.setClip(horn);
    source.setLoop(true);
    // The second argument is the fade in seconds: 0.5 s for the whole way, so a frame of 0.1 s
    // changes the loudness by 0.2.
    source.setPausesWithGame(true, 0.5f);
    source.play();
    frame(0.1);
    EXPECT_THAT(loudness(*silent), ElementsAre(FloatEq(1)));
    // The fade must run on real time. At this scale half a second of game time would take 500 real
    // seconds and the music would seem not to fade.
    engine.clock().setTimeScale(0.001);
    std::vector<float> fading;
    // Five frames reach silence. The sixth shows that the fade stops at 0 and the voice is still
    // there to be read.
    for (int i = 0; i < 6; ++i) {
        frame(0.1);
        fading.push_back(loudness(*silent).at(0));
    }
    EXPECT_THAT(fading, ElementsAre(FloatEq(0.8f), FloatEq(0.6f), FloatEq(0.4f), FloatEq(0.2f), FloatEq(0), FloatEq(0)));
    engine.clock().setTimeScale(1);
    // Half the fade time brings back half the loudness, so fading in takes as long as fading out.
    frame(0.25);
    EXPECT_THAT(loudness(*silent), ElementsAre(FloatEq(0.5f)));
    frame(0.25);
    EXPECT_THAT(loudness(*silent), ElementsAre(FloatEq(1)));
    EXPECT_EQ(source.plays(), 1) << "the track goes on where it had got to";

    engine.clock().setTimeScale(0.001);
    // Stops in the middle of a fade, with the loudness down to about 0.6.
    frame(0.2);
    // No frame follows before the check, so dropping the pause behaviour must end the fade at once
    // instead of fading back in.
    source.setPausesWithGame(false);
    EXPECT_THAT(loudness(*silent), ElementsAre(FloatEq(1))) << "no longer pausing, it is heard at once";
}

TEST_F(SoundSourceTest, ASpatialSourceIsHeardFromTheLastEnabledListener) {
    Entity& camera = engine.createEntity("Camera");
    camera.addComponent<AudioListener>();
    camera.transform().setPosition({0, 0, -40});
    car.transform().setPosition({0, 0, 0});
    source.setClip(horn);
    source.setLoop(true);
    source.setSpatial(true);
    source.play();
    SoundSource& click = engine.createEntity("Click").addComponent<SoundSource>();
    click.setClip(horn);
    click.setLoop(true);
    click.play();
    frame(0.1);
    // Taken from the mix itself rather than written as a number, so the test keeps holding if the
    // curve is tuned. The camera stands 40 units away along z.
    const float at40 = SpatialMix::falloff(40);
    EXPECT_THAT(loudness(*silent), ElementsAre(FloatEq(at40), FloatEq(1))) << "the interface's sound is not spatial";

    // A second camera beside the car, the car on its left.
    Entity& near = engine.createEntity("NearCamera");
    // Only 5 units from the car, where the falloff still leaves the full loudness. The car lies
    // towards negative x, so the pan is negative and at its widest.
    near.transform().setPosition({5, 0, 0});
    near.addComponent<AudioListener>();
    frame(0.1);
    EXPECT_THAT(loudness(*silent), ElementsAre(FloatEq(1), FloatEq(1)));
    EXPECT_FLOAT_EQ(silent->heard()[0].pan, -SpatialMix::kWidestPan);
    EXPECT_FLOAT_EQ(silent->heard()[1].pan, 0);

    // The most recently added listener counts only while it is active. Switching it off hands
    // hearing back to the first camera, which has the car straight ahead and so a pan of 0.
    near.setActive(false);  // back to the far camera
    frame(0.1);
    EXPECT_NEAR(silent->heard()[0].loudness, at40, 1e-4f);
    EXPECT_FLOAT_EQ(silent->heard()[0].pan, 0);
    // With no listener there is no distance to measure, and the source plays at full loudness
    // instead of falling silent.
    camera.setActive(false);  // nobody listening: heard whole
    frame(0.1);
    EXPECT_FLOAT_EQ(silent->heard()[0].loudness, 1);
}

}  // namespace
