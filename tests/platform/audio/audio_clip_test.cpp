// Clips know their length, from seconds or from their samples, and refuse what cannot be a clip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/audio_clip.h"
#include "platform/engine/engine_error.h"

namespace {

using engine::AudioClip;
using engine::EngineError;
using testing::HasSubstr;

TEST(AudioClip, LengthFollowsFromStereoSampleCount) {
    // Samples are interleaved left and right, two to a frame. Half a second is kSampleRate / 2
    // frames, so twice that many samples. Counting samples as frames would give a length of 1
    // second.
    AudioClip clip("beep", std::vector<std::int16_t>(2 * AudioClip::kSampleRate / 2, 0));
    EXPECT_DOUBLE_EQ(clip.length(), 0.5);
    EXPECT_EQ(clip.frameCount(), static_cast<std::size_t>(AudioClip::kSampleRate / 2));
    EXPECT_TRUE(clip.hasSamples());
    // A clip made from a length alone has no sound data, but it still has a length to be timed by.
    EXPECT_FALSE(AudioClip("engine", 2.0).hasSamples());
}

TEST(AudioClip, RefusesBadInputNamingTheClip) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* message;
    };
    // Each clip is built inside a function so that its constructor throws within the try below.
    // Three samples are one and a half stereo frames, and NaN is listed because it slips past a
    // plain "less than 0" test.
    const Case cases[] = {
        {"negative length", [] { AudioClip("horn", -1.0); }, "audio clip 'horn': the length must be 0 or more"},
        {"nan length", [] { AudioClip("horn", std::numeric_limits<double>::quiet_NaN()); }, "'horn'"},
        {"half a frame", [] { AudioClip("horn", std::vector<std::int16_t>(3)); }, "3 samples do not make whole"},
        {"no name", [] { AudioClip("", 1.0); }, "needs a name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.make();
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            // Matches a part of the message, so a case can check just the clip's name or the
            // reason.
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

}  // namespace
