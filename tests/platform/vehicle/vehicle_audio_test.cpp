// A vehicle's sound on the silent backend, as the car controller drives it: which engine loops sound, how
// fast and how loud, when the tyres squeal, and which knocks thud.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/engine/engine.h"
#include "platform/vehicle/vehicle_audio.h"

namespace {

using namespace engine;
using testing::HasSubstr;

// Tests feed engine speed, throttle, slip and impact to update and read back from the silent
// backend which voices would sound, at what rate and how loud. The audio system is registered with
// the engine before a test gives the car its sound. Engine steps move time on, which decides
// whether a second knock counts as new. Two tests do without the fixture: one runs with no audio
// system at all, the other measures the samples of the shared clips.
class VehicleAudioTest : public testing::Test {
protected:
    VehicleAudioTest() {
        auto backend = std::make_unique<SilentAudioBackend>();
        // Taken before the move: from then on the system owns the backend, and this pointer is
        // good only while the system lives.
        silent = backend.get();
        system = std::make_unique<AudioSystem>(std::move(backend));
        engine.services().provide(*system);
        handling.idleRpm = 800;
        handling.redlineRpm = 6000;
    }

    // The looping voices by clip name, and how many thuds are sounding.
    std::map<std::string, SilentAudioBackend::Heard> loops() const {
        std::map<std::string, SilentAudioBackend::Heard> out;
        for (const auto& voice : silent->heard())
            if (voice.loop) out[voice.clip] = voice;
        return out;
    }
    int thuds() const {
        const auto heard = silent->heard();
        return static_cast<int>(
            std::count_if(heard.begin(), heard.end(), [](const auto& v) { return v.clip == "thud"; }));
    }
    // The engine loop heard loudest, and the engine speed its rate makes of it.
    std::pair<std::string, float> loudestEngine() const {
        std::pair<std::string, float> best{"", 0};
        // Below any loudness, so the first loop is taken even when all are silent.
        float loudest = -1;
        const auto heard = loops();
        for (const auto& loop : VehicleSounds::shared().engineLoops) {
            // Throws if the loop is not playing at all, so a missing engine voice fails the test
            // instead of being passed over.
            const auto& voice = heard.at(loop.clip->name());
            // A loop made at 2000 rpm and played at rate 1.2 stands for 2400 rpm. The comma keeps
            // both assignments under the one condition.
            if (voice.loudness > loudest) best = {loop.clip->name(), voice.rate * loop.rpm}, loudest = voice.loudness;
        }
        return best;
    }
    // Adds the loops by power, as the root of the summed squares: loudnesses of 0.6 and 0.8
    // together make 1.
    float engineLoudness() const {
        float sum = 0;
        for (const auto& loop : VehicleSounds::shared().engineLoops)
            sum += std::pow(loops().at(loop.clip->name()).loudness, 2.0f);
        return std::sqrt(sum);
    }

    // The order of these members matters: the car is created from the engine, and the audio system
    // is destroyed before the engine it is registered with.
    Engine engine;
    SilentAudioBackend* silent = nullptr;
    std::unique_ptr<AudioSystem> system;
    VehicleHandling handling;
    Entity& car = engine.createEntity("Car");
};

TEST_F(VehicleAudioTest, TheEngineFollowsItsSpeedInPitchAndTheThrottleInLoudness) {
    VehicleAudio& audio = VehicleAudio::addTo(car, handling);
    struct Case {
        float rpm;
        const char* loop;
    };
    // From idle to redline, so both ends of the range are covered as well as the changes from one
    // loop to the next.
    for (const Case& c : {Case{800, "engine_low"}, Case{1500, "engine_low"}, Case{2400, "engine_mid"},
                          Case{4200, "engine_high"}, Case{6000, "engine_high"}}) {
        audio.update(c.rpm, 0.5f, 0, 0);
        const auto [loop, heardRpm] = loudestEngine();
        EXPECT_EQ(loop, c.loop) << c.rpm << " rpm";
        EXPECT_NEAR(heardRpm, c.rpm, 1) << c.rpm << " rpm: the loop plays at the engine's speed";
    }
    // The same engine speed for all three throttles, so a difference in loudness can come only
    // from the throttle.
    audio.update(3000, 0, 0, 0);
    const float coasting = engineLoudness();
    audio.update(3000, 1, 0, 0);
    const float pulling = engineLoudness();
    EXPECT_GT(pulling, coasting * 1.4f);
    audio.update(3000, -1, 0, 0);
    EXPECT_FLOAT_EQ(engineLoudness(), pulling) << "reversing at full throttle is full throttle";
    audio.update(6000, 1, 0, 0);
    EXPECT_GT(engineLoudness(), 0.8f);
    EXPECT_LE(engineLoudness(), 1.0f);
    audio.update(0, 0, 0, 0);
    EXPECT_EQ(engineLoudness(), 0) << "a stopped engine is silent";
}

TEST_F(VehicleAudioTest, TyresSquealOnlyWhenTheySlipAndHardKnocksThudOnce) {
    VehicleAudio& audio = VehicleAudio::addTo(car, handling);
    audio.update(1000, 0, 0.1f, 1.0f);
    // The skid loop is there even when the tyres grip, at loudness 0; at() would throw if it were
    // not.
    EXPECT_EQ(loops().at("skid").loudness, 0);
    EXPECT_EQ(thuds(), 0) << "a bump is not a knock";
    audio.update(1000, 0, 0.9f, 6);
    const auto squeal = loops().at("skid");
    EXPECT_GT(squeal.loudness, 0.7f);
    EXPECT_GT(squeal.rate, 1.05f) << "harder slip squeals higher";
    EXPECT_EQ(thuds(), 1);

    // 0.05 s after the first thud a knock is ignored, even a harder one; 0.15 s after it, the next
    // one counts.
    engine.step(0.05);
    audio.update(1000, 0, 0, 8);
    EXPECT_EQ(thuds(), 1) << "the same knock, still ringing";
    engine.step(0.1);
    audio.update(1000, 0, 0, 8);
    EXPECT_EQ(thuds(), 2);
    const auto heard = silent->heard();
    std::vector<float> thudLoudness;
    for (const auto& v : heard)
        if (v.clip == "thud") thudLoudness.push_back(v.loudness);
    // Entry 0 is taken as the knock at 6 m/s and entry 1 as the one at 8, so this relies on older
    // voices being listed first.
    EXPECT_GT(thudLoudness[1], thudLoudness[0]) << "a harder knock is louder";
}

TEST_F(VehicleAudioTest, ItFallsSilentWithItsVehicleAndRefusesNumbersItCannotPlay) {
    VehicleAudio& audio = VehicleAudio::addTo(car, handling);
    audio.update(2000, 1, 0.9f, 0);
    // Three engine loops and the skid.
    EXPECT_EQ(loops().size(), 4u);
    car.setActive(false);
    EXPECT_TRUE(silent->heard().empty());
    car.setActive(true);
    audio.setEnabled(false);
    audio.update(2000, 1, 0.9f, 0);
    EXPECT_TRUE(silent->heard().empty()) << "a disabled script plays nothing";
    audio.setEnabled(true);
    audio.update(2000, 1, 0, 0);
    EXPECT_EQ(loops().size(), 4u) << "and starts again when enabled";

    // Returns the error's text, or "no error", so that each bad number can be checked in one line.
    const auto message = [&](float rpm, float throttle, float slip, float impact) {
        try {
            audio.update(rpm, throttle, slip, impact);
        } catch (const EngineError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // NaN is false in every ordering comparison, so a plain check for rpm < 0 would let it
    // through.
    EXPECT_EQ(message(NAN, 0, 0, 0), "VehicleAudio on 'Car': the engine speed must be 0 or more rpm, got nan");
    EXPECT_EQ(message(-5, 0, 0, 0), "VehicleAudio on 'Car': the engine speed must be 0 or more rpm, got -5");
    EXPECT_THAT(message(1000, INFINITY, 0, 0), HasSubstr("the throttle must be a finite number, got inf"));
    EXPECT_THAT(message(1000, 0, NAN, 0), HasSubstr("the slip must be a finite number"));
    EXPECT_THAT(message(1000, 0, 0, -1), HasSubstr("the impact must be 0 or more m/s, got -1"));
}

TEST(VehicleAudioWithoutSound, IsSilentWithoutAWord) {
    Engine engine;
    std::vector<std::string> lines;
    // Collects lines of every level, so even a warning about the missing sound would fail the
    // test.
    engine.log().addSink([&](const LogLine& line) { lines.push_back(line.text); });
    Entity& car = engine.createEntity("Car");
    VehicleAudio::addTo(car, {}).update(3000, 1, 1, 20);
    engine.step(0.1);
    EXPECT_TRUE(lines.empty());
}

// The clips themselves: audible and unclipped, and loops as loud at their ends as within, so that they
// join without a dip or a click.
TEST(VehicleSounds, ClipsAreAudibleAndLoopsKeepTheirLoudnessToTheirEnds) {
    const VehicleSounds& sounds = VehicleSounds::shared();
    std::vector<std::shared_ptr<AudioClip>> loops{sounds.skid};
    float previousRpm = 0;
    for (const auto& loop : sounds.engineLoops) {
        // The loops must be listed from slow to fast, each more than half as fast again as the one
        // before. The first is compared with 0.
        EXPECT_GT(loop.rpm, previousRpm * 1.5f) << loop.clip->name();
        previousRpm = loop.rpm;
        loops.push_back(loop.clip);
    }
    for (const auto& clip : {sounds.skid, sounds.thud, sounds.engineLoops[0].clip, sounds.engineLoops[2].clip}) {
        int peak = 0;
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        for (std::int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << clip->name();
        // 32767 is the largest 16-bit sample; a peak there means the wave may have been cut off.
        EXPECT_LT(peak, 32767) << clip->name() << " is clipped";
    }
    const auto rms = [](const AudioClip& clip, std::size_t from, std::size_t to) {
        double sum = 0;
        // Samples are interleaved in pairs, so frame * 2 reads the first channel only. The range
        // must not be empty, as its length is the divisor.
        for (std::size_t frame = from; frame < to; ++frame) sum += std::pow(clip.samples()[frame * 2], 2.0);
        return std::sqrt(sum / static_cast<double>(to - from));
    };
    for (const auto& clip : loops) {
        // A fiftieth of a second, 20 ms, at each end.
        const std::size_t frames = clip->frameCount(), edge = AudioClip::kSampleRate / 50;
        const double whole = rms(*clip, 0, frames);
        EXPECT_GT(rms(*clip, 0, edge), 0.6 * whole) << clip->name() << " fades in";
        EXPECT_GT(rms(*clip, frames - edge, frames), 0.6 * whole) << clip->name() << " fades out";
    }
}

}  // namespace
