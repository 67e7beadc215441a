// The ground answering the wheels: a car at rest throws nothing up; pulling away through mud, its tyres
// throw mud and leave marks on the ground behind them; under snow, they throw snow.
#include "platform/engine/scene.h"
#include "platform/render/ground_cover.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/tyre_marks.h"
#include "proving_ground_fixture.h"

namespace {

// Drives a car on the proving ground and checks what its wheels throw up and leave behind. Each
// test loads a vehicle and places it at a named spot; the moving cases then hold full throttle for
// 2.5 seconds. Emitters and mark strips are looked up among the car's children by name and wheel
// number, so a vehicle must be loaded before either helper is called.
class WheelSprayTest : public ProvingGroundFixture {
protected:
    engine::ParticleEmitter& spray(int wheel) {
        return car().transform().find("Spray" + std::to_string(wheel))->entity().requireComponent<engine::ParticleEmitter>();
    }
    engine::TyreMarks& marks(int wheel) {
        return car().transform().find("TyreMarks" + std::to_string(wheel))->entity().requireComponent<engine::TyreMarks>();
    }
};

TEST_F(WheelSprayTest, AtRestNothingIsThrownUpAndNoMarkIsLeft) {
    load(0);
    placeAt("Start");
    for (int wheel = 0; wheel < 4; ++wheel) {
        EXPECT_FALSE(spray(wheel).isPlaying()) << wheel;
        EXPECT_TRUE(marks(wheel).points().empty()) << wheel;
    }
}

TEST_F(WheelSprayTest, PullingAwayThroughMudThrowsMudAndLeavesMarksOnTheGroundBehind) {
    load(0);
    placeAt("MudPatch");
    axes(0, 1);
    runSeconds(2.5);
    int throwing = 0;
    for (int wheel = 0; wheel < 4; ++wheel)
        if (spray(wheel).isPlaying()) {
            ++throwing;
            ASSERT_TRUE(spray(wheel).color());
            EXPECT_LT(spray(wheel).color()->r, 0.4f) << "dark mud, not dust";
        }
    // Colours are only checked on emitters that are playing, so this count also stops the test
    // from passing with no colour looked at.
    EXPECT_GE(throwing, 2);
    const auto& laid = marks(0).points();  // a driven wheel, spinning
    ASSERT_GE(laid.size(), 5u);
    // Each mark point holds a left and a right edge; halfway between them is the centre line of
    // the strip.
    const engine::Vec3 first = (laid.front().left + laid.front().right) * 0.5f;
    const engine::Vec3 last = (laid.back().left + laid.back().right) * 0.5f;
    EXPECT_GT(last.z - first.z, 2) << "a strip along the way it went";
    EXPECT_NEAR(first.y, 0, 0.15f) << "on the ground";
    EXPECT_TRUE(errors.empty());
}

TEST_F(WheelSprayTest, UnderSnowTheTyresThrowWhiteSlushNotBrownMud) {
    load(0);
    // The flag belongs to the scene the car stands in, so it is set after the load and before the
    // wheels start to turn.
    car().scene().settings<engine::GroundCover>().snow = true;
    placeAt("MudPatch");
    axes(0, 1);
    runSeconds(2.5);
    int throwing = 0;
    for (int wheel = 0; wheel < 4; ++wheel)
        if (spray(wheel).isPlaying()) {
            ++throwing;
            ASSERT_TRUE(spray(wheel).color());
            const engine::Color thrown = *spray(wheel).color();
            EXPECT_GT(thrown.r, 0.7f) << wheel;
            // Red above 0.7 alone would let a pale tan through; blue at least as strong as red
            // rules that out.
            EXPECT_GE(thrown.b, thrown.r) << wheel << ": grey-white, not brown";
        }
    EXPECT_GE(throwing, 2);
}

}  // namespace
