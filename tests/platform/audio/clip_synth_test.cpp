// Synthesised clips sound at the pitch asked, fade in and out without clicks, loop their music without a
// seam, and refuse notes that cannot be played.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "platform/audio/clip_synth.h"
#include "platform/engine/engine_error.h"

namespace {

using engine::AudioClip;
using engine::ClipSynth;
using engine::EngineError;
using testing::HasSubstr;

// Takes the first sample of each frame from "from" up to but not including "to". The end is cut to
// the clip's length, so the default reads everything and a range past the end gives an empty list.
std::vector<int> leftChannel(const AudioClip& clip, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    std::vector<int> left;
    for (std::size_t frame = from; frame < std::min(to, clip.frameCount()); ++frame)
        left.push_back(clip.samples()[frame * AudioClip::kChannels]);
    return left;
}

// The largest distance from silence on either side, or 0 for an empty list.
int peak(const std::vector<int>& samples) {
    int most = 0;
    for (int s : samples) most = std::max(most, std::abs(s));
    return most;
}

// Upward zero crossings per second: the pitch of a plain wave.
double pitchOf(const std::vector<int>& samples) {
    int crossings = 0;
    // Counts a step from below zero to zero or above, so a cycle counts once even when a sample
    // lands exactly on zero.
    for (std::size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
    // Half a second of 440 Hz has about 220 crossings, and 220 divided by 0.5 s gives 440. This
    // holds for plain waves only: noise or a mix crosses zero at other rates.
    return crossings * AudioClip::kSampleRate / static_cast<double>(samples.size());
}

TEST(ClipSynth, TonesSoundAtTheirPitchAndLevelBetweenSilentEnds) {
    for (ClipSynth::Wave wave : {ClipSynth::Wave::Sine, ClipSynth::Wave::Square}) {
        auto clip = ClipSynth::tone("beep", wave, 440, 0.5, 0.5f);
        ASSERT_EQ(clip->name(), "beep");
        EXPECT_DOUBLE_EQ(clip->length(), 0.5);
        std::vector<int> left = leftChannel(*clip);
        // One crossing more or less over half a second shifts the result by 2 Hz, so the tolerance
        // allows for about two.
        EXPECT_NEAR(pitchOf(left), 440, 5);
        // Level 0.5 is half of the full scale of 32767, about 16384.
        EXPECT_NEAR(peak(left), 16384, 200);
        // A square wave would otherwise begin and end at full level, and such a jump is heard as a
        // click. The small limits prove that the fades reach the very ends.
        EXPECT_LT(std::abs(left.front()), 100);
        EXPECT_LT(std::abs(left.back()), 300);
        // Steps by whole frames and compares the two channels, since the tone is meant to be the
        // same in both.
        for (std::size_t i = 0; i < clip->samples().size(); i += 2)
            ASSERT_EQ(clip->samples()[i], clip->samples()[i + 1]) << "left and right differ at " << i;
    }
}

TEST(ClipSynth, AGlideMovesThePitchAndLoudMixesClipInsteadOfWrapping) {
    ClipSynth glide(1.0);
    // In order: start, length, frequency, end frequency, level, wave, attack and release. The
    // pitch falls from 800 to 200 Hz over the second, with no fades.
    glide.add({0, 1.0, 800, 200, 0.5f, ClipSynth::Wave::Sine, 0, 0});
    auto falling = glide.build("fall");
    // The first tenth of the clip. A straight fall loses 60 Hz in that time, from 800 to 740, so
    // the average is 770. The last tenth runs from 260 to 200 and averages 230.
    EXPECT_NEAR(pitchOf(leftChannel(*falling, 0, 4410)), 770, 30);
    EXPECT_NEAR(pitchOf(leftChannel(*falling, 39690)), 230, 30);

    ClipSynth loud(0.1);
    // Three square waves at full level add up to three times what a sample can hold. Stored
    // without a limit, the sum would wrap round to a wrong value, often of the opposite sign.
    for (int i = 0; i < 3; ++i) loud.add({0, 0.1, 100, 0, 1.0f, ClipSynth::Wave::Square, 0, 0});
    std::vector<int> left = leftChannel(*loud.build("loud"));
    // A cycle of 100 Hz is 441 samples, so sample 10 lies in its upper half and sample 300 in its
    // lower half. Both are held at the limit, which is the same distance from zero on either side.
    EXPECT_EQ(left[10], 32767);
    EXPECT_EQ(left[300], -32767);
}

TEST(ClipSynth, NoiseHoldsARandomLevelForEachCycleTheSameEveryRun) {
    ClipSynth synth(1.0);
    // For noise the frequency says how often a new level is drawn, here 2000 times in the second.
    // An end frequency of 0 means no glide: sliding down to 0 would give only about half as many
    // changes.
    synth.add({0, 1.0, 2000, 0, 0.5f, ClipSynth::Wave::Noise, 0, 0});
    std::vector<int> left = leftChannel(*synth.build("hiss"));
    int changes = 0;
    double sum = 0;
    for (std::size_t i = 1; i < left.size(); ++i) changes += left[i] != left[i - 1];
    for (int v : left) sum += v;
    // 2000 held levels make 1999 changes, fewer if two neighbours happen to be equal.
    EXPECT_NEAR(changes, 2000, 20);
    EXPECT_NEAR(sum / static_cast<double>(left.size()), 0, 600) << "centred on silence";
    EXPECT_GT(peak(left), 15000);
    EXPECT_LE(peak(left), 16384);
    ClipSynth again(1.0);
    again.add({0, 1.0, 2000, 0, 0.5f, ClipSynth::Wave::Noise, 0, 0});
    // A second synth gives exactly the same samples, so the noise cannot depend on the time or on
    // what was built before it.
    EXPECT_EQ(leftChannel(*again.build("hiss")), left);
}

TEST(ClipSynth, TheGameSoundsAreAudibleUnclippedAndTheMusicLoopsSeamlessly) {
    std::vector<std::shared_ptr<AudioClip>> effects{ClipSynth::click(), ClipSynth::complete(), ClipSynth::fail(),
                                                    ClipSynth::keyPickup()};
    std::vector<std::shared_ptr<AudioClip>> music = ClipSynth::musicTracks();
    ASSERT_GE(music.size(), 2u);
    std::vector<std::string> names;
    for (const auto& clip : effects) names.push_back(clip->name());
    for (const auto& clip : music) names.push_back(clip->name());
    // Names and order are both fixed here, so adding, renaming or reordering a music track means
    // changing this list.
    EXPECT_THAT(names, testing::ElementsAre("click", "complete", "fail", "key_pickup", "music_menu", "music_drive",
                                            "music_calm"));

    for (const auto& clip : effects) {
        EXPECT_LT(clip->length(), 1.0) << clip->name();
        EXPECT_GT(peak(leftChannel(*clip)), 5000) << clip->name();
        // A mix that is too loud is held at 32767, so a peak that reaches this value means the
        // sound was probably cut off.
        EXPECT_LT(peak(leftChannel(*clip)), 32767) << clip->name();
    }
    for (const auto& clip : music) {
        std::vector<int> left = leftChannel(*clip);
        EXPECT_GT(clip->length(), 3.0) << clip->name();
        EXPECT_LT(clip->length(), 15.0) << clip->name();
        EXPECT_GT(peak(left), 5000) << clip->name();
        EXPECT_LT(peak(left), 32767) << clip->name();
        // Played round, the last sample runs into the first: both quiet, or the loop would click.
        EXPECT_LT(std::abs(left.back() - left.front()), 500) << clip->name();
    }
}

TEST(ClipSynth, RefusesNotesAndLengthsThatCannotBePlayed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        // Damages one field of an otherwise valid note, so each message can be traced to a single
        // cause.
        std::function<void(ClipSynth::Note&)> spoil;
        const char* message;
    };
    // The huge values matter as much as the negative ones, because a start of 1e300 seconds cannot
    // be turned into a sample position. NaN and infinity are listed since simple range checks can
    // miss them.
    const std::vector<Case> cases{
        {[](auto& n) { n.start = -1; }, "the start must be within 0..600 seconds"},
        {[](auto& n) { n.start = 1e300; }, "the start must be within 0..600 seconds"},
        {[](auto& n) { n.seconds = 0; }, "the length must be more than 0 and at most 600 seconds"},
        {[&](auto& n) { n.seconds = nan; }, "the length must be more than 0"},
        {[](auto& n) { n.seconds = 1e12; }, "the length must be more than 0"},
        {[](auto& n) { n.frequency = 0; }, "the frequency must be in 0..22050 Hz"},
        {[](auto& n) { n.frequency = 30000; }, "the frequency must be in 0..22050 Hz"},
        {[](auto& n) { n.endFrequency = -5; }, "the end frequency"},
        {[](auto& n) { n.level = 1.5f; }, "the level must be in 0..1"},
        {[](auto& n) { n.level = std::numeric_limits<float>::quiet_NaN(); }, "the level must be in 0..1"},
        {[](auto& n) { n.attack = -0.1; }, "the attack must be"},
        {[](auto& n) { n.release = std::numeric_limits<double>::infinity(); }, "the release must be"},
    };
    ClipSynth synth(1.0);
    for (const Case& c : cases) {
        // Starts at 0.25 s and lasts 0.5 s, with defaults for the rest, and fits the one second
        // synth. It is made anew for each case so that no damage carries over.
        ClipSynth::Note note{0.25, 0.5};
        c.spoil(note);
        try {
            synth.add(note);
            ADD_FAILURE() << "accepted a note that should fail with: " << c.message;
        } catch (const EngineError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
    // The synth's own length must be above 0 and no more than kMaxSeconds. The constructor refuses
    // it, before a note is added.
    for (double seconds : {0.0, -1.0, nan, ClipSynth::kMaxSeconds + 1})
        EXPECT_THROW(ClipSynth{seconds}, EngineError) << seconds;
    // A note may start past the end or run over it: that part is simply not heard.
    synth.add({2.0, 0.5});
    // This note would run to 1.4 s, so its last 0.4 s is cut. The clip keeps the length given to
    // the synth and does not grow to fit its notes.
    synth.add({0.9, 0.5});
    EXPECT_DOUBLE_EQ(synth.build("cut")->length(), 1.0);
}

}  // namespace
