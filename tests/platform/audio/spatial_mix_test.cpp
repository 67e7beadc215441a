// How a sound of the world is heard from the listener: panned to its side, quieter behind, fading with
// distance to silence, and neither panned hard nor quieter right beside the listener.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/spatial_mix.h"

namespace {

using namespace engine;

struct Case {
    std::string name;
    Vec3 source;  // seen from a listener at the origin facing +z, or facing -x where turned
    bool turned;
    float gain, pan;
};

class SpatialMixTest : public testing::TestWithParam<Case> {};

TEST_P(SpatialMixTest, HearsTheSourceFromWhereTheListenerStandsAndFaces) {
    const Case& c = GetParam();
    const Quat facing = Quat::angleAxis(c.turned ? -90.0f : 0.0f, Vec3::up());
    const SpatialMix mix = SpatialMix::heard({0, 0, 0}, facing, c.source);
    EXPECT_NEAR(mix.gain, c.gain, 0.01f);
    EXPECT_NEAR(mix.pan, c.pan, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpatialMixTest,
    testing::Values(Case{"AheadNear", {0, 0, 6}, false, 1, 0},
                    Case{"RightNear", {5, 0, 0}, false, 1, SpatialMix::kWidestPan},
                    Case{"LeftNear", {-5, 0, 0}, false, 1, -SpatialMix::kWidestPan},
                    Case{"BesideTheEar", {0.5f, 0, 0}, false, 1, SpatialMix::kWidestPan * 0.5f / SpatialMix::kPanGrowth},
                    Case{"Behind", {0, 0, -6}, false, 1 - SpatialMix::kBehindDamping, 0},
                    Case{"AheadRightAtTwentyMetres", {12, 0, 16}, false, 0.43f, SpatialMix::kWidestPan * 0.6f},
                    // Turned to face -x, a sound at +z is on the listener's right.
                    Case{"RightOfATurnedListener", {0, 0, 5}, true, 1, SpatialMix::kWidestPan},
                    Case{"Far", {0, 0, 85}, false, 0, 0}, Case{"AtTheListener", {0, 0, 0}, false, 1, 0}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(SpatialMixFalloff, FullNearFallingSteadilyToSilenceAtTheFarEdge) {
    EXPECT_EQ(SpatialMix::falloff(SpatialMix::kFullWithin), 1);
    float last = 1;
    for (float d = SpatialMix::kFullWithin + 5; d < SpatialMix::kSilentBeyond; d += 5) {
        const float now = SpatialMix::falloff(d);
        EXPECT_LT(now, last) << d;
        last = now;
    }
    EXPECT_GT(SpatialMix::falloff(40), 0.1f);
    EXPECT_EQ(SpatialMix::falloff(SpatialMix::kSilentBeyond), 0);
    EXPECT_EQ(SpatialMix::falloff(500), 0);
}

}  // namespace
