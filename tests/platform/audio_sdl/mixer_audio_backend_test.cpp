// The mixer backend against SDL's disk driver, which writes what a sound card would hear to a file, and
// its dummy driver, where a machine without a sound card ends up. Both run in real time, so the clips
// here are short.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "platform/audio/audio_system.h"
#include "platform/audio/clip_synth.h"
#include "platform/audio/mixer_audio_backend.h"
#include "platform/engine/engine_error.h"
#include "platform/engine/log.h"

namespace {

using namespace engine;
using namespace std::chrono_literals;
using testing::HasSubstr;

class MixerAudioBackendTest : public testing::Test {
protected:
    MixerAudioBackendTest() {
        log.addSink([this](const LogLine& line) { warnings.push_back(line.text); });
    }
    ~MixerAudioBackendTest() override { std::filesystem::remove(heardFile); }

    // The backend on the disk driver, writing to heardFile.
    std::unique_ptr<MixerAudioBackend> openOnDisk() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", heardFile.c_str(), 1);
        auto backend = MixerAudioBackend::open(log);
        EXPECT_TRUE(backend);
        EXPECT_EQ(backend ? backend->driver() : "", "disk");
        return backend;
    }

    // Raw 16-bit stereo, as the disk driver wrote it; only whole once the backend is closed.
    std::vector<std::int16_t> heardSamples() const {
        std::ifstream in(heardFile, std::ios::binary);
        std::vector<std::int16_t> samples(std::filesystem::file_size(heardFile) / sizeof(std::int16_t));
        in.read(reinterpret_cast<char*>(samples.data()),
                static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
        return samples;
    }

    // Real seconds until `voice` ends, polled as a frame loop would; the drivers keep real time, but a
    // busy machine may run their thread late, so this waits well past the clip's length before giving up.
    static double secondsUntilEnded(MixerAudioBackend& backend, VoiceId voice) {
        const auto started = std::chrono::steady_clock::now();
        const auto elapsed = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        };
        while (backend.isSounding(voice) && elapsed() < 5) {
            std::this_thread::sleep_for(10ms);
            backend.advance(0.01);
        }
        return elapsed();
    }

    static int peak(const std::vector<std::int16_t>& samples) {
        int most = 0;
        for (std::int16_t s : samples) most = std::max(most, std::abs(static_cast<int>(s)));
        return most;
    }

    Log log;
    std::vector<std::string> warnings;
    std::filesystem::path heardFile = std::filesystem::temp_directory_path() /
                                      ("mudtrack_heard_" + std::to_string(getpid()) + ".raw");
    std::shared_ptr<const AudioClip> tone = ClipSynth::tone("tone", ClipSynth::Wave::Sine, 440, 0.2, 0.5f);
};

TEST_F(MixerAudioBackendTest, PlaysClipsAndEndsEachVoiceWithItsClipUnlessItLoops) {
    auto backend = openOnDisk();
    ASSERT_TRUE(backend);
    const VoiceId once = backend->start(tone, 1, false);
    const VoiceId looped = backend->start(ClipSynth::tone("hum", ClipSynth::Wave::Square, 220, 0.05, 0.2f), 0.5f, true);
    const VoiceId unsampled = backend->start(std::make_shared<AudioClip>("pause", 0.1), 1, false);
    const VoiceId empty = backend->start(std::make_shared<AudioClip>("nothing", 0.0), 1, true);
    EXPECT_TRUE(backend->isSounding(once));
    EXPECT_TRUE(backend->isSounding(looped));
    EXPECT_TRUE(backend->isSounding(unsampled)) << "a clip without samples lasts as long as it says";
    EXPECT_FALSE(backend->isSounding(empty));

    const double toneLasted = secondsUntilEnded(*backend, once);
    EXPECT_GT(toneLasted, 0.15);
    EXPECT_LT(toneLasted, 5);
    EXPECT_FALSE(backend->isSounding(unsampled));
    EXPECT_TRUE(backend->isSounding(looped));
    // A later voice may take the ended one's channel; the ended voice must not come back to life.
    const VoiceId next = backend->start(tone, 1, false);
    EXPECT_TRUE(backend->isSounding(next));
    EXPECT_FALSE(backend->isSounding(once));
    backend->stop(once);
    backend->setVolume(once, 0.1f);
    EXPECT_TRUE(backend->isSounding(next));
    backend->stop(looped);
    backend->stop(next);
    EXPECT_FALSE(backend->isSounding(looped));
    EXPECT_FALSE(backend->isSounding(next));
    backend.reset();

    EXPECT_GT(peak(heardSamples()), 8000) << "the tone's peak is half of full scale";
    EXPECT_TRUE(warnings.empty());
}

TEST_F(MixerAudioBackendTest, EachVoiceIsHeardAtItsVolumeTimesTheListenerVolume) {
    struct Case {
        float listener, voice;
        int peak;  // the tone alone peaks at half of full scale
    };
    for (const Case& c : {Case{0.5f, 0.5f, 4096}, Case{0, 1, 0}}) {
        {
            std::unique_ptr<MixerAudioBackend> opened = openOnDisk();
            ASSERT_TRUE(opened);
            MixerAudioBackend& backend = *opened;
            AudioSystem audio(std::move(opened));
            audio.setListenerVolume(c.listener);
            const VoiceId voice = backend.start(tone, c.voice, false);
            if (c.listener == 0) {
                backend.setVolume(voice, 0.8f);
                EXPECT_TRUE(backend.isSounding(voice)) << "unheard is not stopped";
            }
            secondsUntilEnded(backend, voice);
        }
        const std::vector<std::int16_t> heard = heardSamples();
        EXPECT_GT(heard.size(), 0u);
        EXPECT_NEAR(peak(heard), c.peak, 60) << "listener " << c.listener << ", voice " << c.voice;
    }
}

TEST_F(MixerAudioBackendTest, ALoopingVoicePlaysAtItsRateAndAOneShotAtItsOwnPace) {
    // Whole cycles with no fades, so that the loop has no seam to count as a crossing.
    ClipSynth synth(0.1);
    synth.add({0, 0.1, 440, 0, 0.5f, ClipSynth::Wave::Sine, 0, 0});
    std::shared_ptr<const AudioClip> hum = synth.build("hum");
    const auto pitchHeard = [](const std::vector<std::int16_t>& heard) {
        int crossings = 0, frames = 0;
        for (std::size_t i = 2; i < heard.size(); i += 2) {
            if (heard[i] == 0 && heard[i - 2] == 0) continue;  // silence before and after the voice
            ++frames;
            crossings += heard[i - 2] < 0 && heard[i] >= 0;
        }
        return frames ? crossings * static_cast<double>(AudioClip::kSampleRate) / frames : 0.0;
    };
    for (float rate : {1.5f, 0.5f, 1.0f}) {
        {
            auto backend = openOnDisk();
            ASSERT_TRUE(backend);
            const VoiceId voice = backend->start(hum, 1, true);
            backend->setRate(voice, rate);
            std::this_thread::sleep_for(400ms);
            backend->stop(voice);
        }
        EXPECT_NEAR(pitchHeard(heardSamples()), 440 * rate, 440 * rate * 0.05) << "rate " << rate;
    }
    {
        auto backend = openOnDisk();
        ASSERT_TRUE(backend);
        const VoiceId once = backend->start(tone, 1, false);
        backend->setRate(once, 2);
        EXPECT_GT(secondsUntilEnded(*backend, once), 0.15) << "still its whole length";
    }
    EXPECT_NEAR(pitchHeard(heardSamples()), 440, 25);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(MixerAudioBackendTest, APannedVoiceFadesTheFarSpeakerAndKeepsTheNearOneWholeAtItsRateToo) {
    struct Case {
        float pan;
        bool loops;  // a looping voice is read through its resampler before it is panned
        int left, right;  // peaks; the tone alone peaks at half of full scale
    };
    for (const Case& c : {Case{-1, false, 16384, 0}, Case{0.5f, false, 8192, 16384}, Case{0.5f, true, 8192, 16384}}) {
        {
            auto backend = openOnDisk();
            ASSERT_TRUE(backend);
            const VoiceId voice = backend->start(tone, 1, c.loops);
            if (c.loops) backend->setRate(voice, 1.25f);
            backend->setPan(voice, c.pan);
            if (c.loops) {
                std::this_thread::sleep_for(300ms);
                backend->stop(voice);
            } else {
                secondsUntilEnded(*backend, voice);
            }
        }
        std::vector<std::int16_t> left, right;
        const std::vector<std::int16_t> heard = heardSamples();
        for (std::size_t i = 0; i + 1 < heard.size(); i += 2) {
            left.push_back(heard[i]);
            right.push_back(heard[i + 1]);
        }
        SCOPED_TRACE(testing::Message() << "pan " << c.pan << (c.loops ? ", looping" : ""));
        EXPECT_NEAR(peak(left), c.left, 200);
        EXPECT_NEAR(peak(right), c.right, 200);
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(MixerAudioBackendTest, WithoutASoundCardPlaysToTheDummyDeviceInRealTime) {
    setenv("SDL_AUDIODRIVER", "no-such-card", 1);
    auto backend = MixerAudioBackend::open(log);
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->driver(), "dummy");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("no sound device"));
    EXPECT_THROW(MixerAudioBackend::open(log), EngineError) << "the mixer is one per process";

    // More voices than the first channels allow: they all sound, each on a channel of its own.
    std::vector<VoiceId> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(backend->start(tone, 0.5f, true));
    for (VoiceId voice : voices) EXPECT_TRUE(backend->isSounding(voice));
    for (VoiceId voice : voices) backend->stop(voice);

    const VoiceId once = backend->start(tone, 1, false);
    EXPECT_GT(secondsUntilEnded(*backend, once), 0.15) << "the dummy device keeps real time";
    EXPECT_FALSE(backend->isSounding(once));
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
