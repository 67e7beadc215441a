// What the ground and the weather add to the picture: tyre marks that darken the ground and fade, and
// weather that falls round the camera wherever its emitter stands.
#include "platform/render/particle_emitter.h"
#include "platform/render/tyre_marks.h"
#include "render_fixture.h"

namespace {

using GroundEffects = RenderFixture;

// The sum of the channels, from 0 to 3, not their average; the tolerances below are on that scale.
float brightness(engine::Color c) { return c.r + c.g + c.b; }

// The camera looks straight down, so the middle pixel shows the ground at the origin. It is read
// bare, marked, half faded and fully faded.
TEST_F(GroundEffects, AFreshTyreMarkDarkensTheGroundAndFadesAwayOverItsFadeTime) {
    engine::Camera& eye = camera({0, 10, 0});
    eye.transform().setEulerAngles({90, 0, 0});
    sun({90, 0, 0});
    box({0, -0.5f, 0}, material({0.8f, 0.8f, 0.8f}), {40, 1, 40});
    const float bare = brightness(frame().at(kWidth / 2, kHeight / 2));

    auto& marks = engine.createEntity("Marks").addComponent<engine::TyreMarks>();
    const double now = engine.clock().time();
    // Nine points from z = -4 to 4 make a strip that passes through the origin, under the pixel
    // being read.
    for (float z = -4; z <= 4; z += 1) marks.mark({0, 0, z}, {0.5f, 0, 0}, 1, now);
    const float marked = brightness(frame().at(kWidth / 2, kHeight / 2));
    EXPECT_LT(marked, bare * 0.7f) << "the ground under the mark shows darker, not hidden by the ground itself";
    EXPECT_NEAR(brightness(frame().at(kWidth / 2 + 60, kHeight / 2)), bare, 0.02f) << "beside it, nothing";

    while (engine.clock().time() < now + engine::TyreMarks::kFadeSeconds / 2) engine.step(0.1);
    const float half = brightness(frame().at(kWidth / 2, kHeight / 2));
    EXPECT_GT(half, marked);
    EXPECT_LT(half, bare);
    while (engine.clock().time() < now + engine::TyreMarks::kFadeSeconds + 0.1) engine.step(0.1);
    // The clock is now past the full fade time, so the ground must be back to its bare brightness.
    EXPECT_NEAR(brightness(frame().at(kWidth / 2, kHeight / 2)), bare, 0.02f);
    EXPECT_TRUE(problems.empty());
}

TEST_F(GroundEffects, WeatherThatFollowsTheViewFallsRoundTheCameraFarFromItsEmitter) {
    camera();
    auto& snow = engine.createEntity("Snow").addComponent<engine::ParticleEmitter>();
    snow.transform().setPosition({5000, 0, 0});
    snow.setKind(engine::ParticleKind::Snow);
    snow.setEmissionRate(600);
    snow.play();
    // Steps and draws 60 frames, one second of engine time, then reads the count after the last
    // draw. At 600 particles a second, the 300 asked for below leaves room for those not drawn.
    auto drawnAfterASecond = [&] {
        for (int i = 0; i < 60; ++i) {
            engine.step(1.0 / 60);
            frame();
        }
        return renderer->stats().particles;
    };
    EXPECT_EQ(drawnAfterASecond(), 0) << "beyond the draw distance";
    snow.setFollowsView(true);
    EXPECT_GT(drawnAfterASecond(), 300);
}

}  // namespace
