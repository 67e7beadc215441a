// The black overlay's fades, the blink cycle of the blackout image and the guide arrow's walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gameplay/course/demo_path_showing.h"
#include "gameplay/level/blackout_image_handler.h"
#include "gameplay/level/fade_inand_fade_out.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/image.h"

namespace {

// Steps three timed screen effects at 60 frames a second and reads alpha, position or flags at
// chosen moments. The shared fixture boots a scene and runs one frame, so components have started
// before a test's own timing begins, and the checks leave a margin for that frame. The fade tests
// boot in their constructor, while the blink and path tests boot through start(), because their
// scene depends on a value the test picks. Run times within a test add up.
constexpr double kFrame = 1.0 / 60;

class ScreenFadesTest : public ::testing::Test {
protected:
    void boot(const std::function<void(engine::Scene&)>& build) {
        // The sink is added before the boot so that lines logged while the scene starts are kept;
        // the path tests search them.
        engine.log().addSink([this](const engine::LogLine& line) { logged += line.text + "\n"; });
        engine.scenes().add("Play", build);
        engine.scenes().boot("Play");
        engine.step(kFrame);
    }
    void run(double seconds) {
        // Rounded to the nearest frame, so a quotient just under a whole number does not lose one.
        for (int n = static_cast<int>(seconds / kFrame + 0.5); n > 0; --n) engine.step(kFrame);
    }

    engine::Engine engine;
    std::string logged;
};

class FadeTest : public ScreenFadesTest {
protected:
    FadeTest() {
        boot([this](engine::Scene& s) {
            overlay = &s.createEntity("Blackout");
            image = &overlay->addComponent<engine::Image>(engine::Color{0, 0, 0, 0});
            // The overlay starts switched off, so a fade in has to switch it on itself.
            overlay->setActive(false);
            fade = &s.createEntity("Fade").addComponent<game::FadeInandFadeOut>();
            fade->BlackoutImage = *overlay;
        });
    }
    float alpha() const { return image->color.a; }

    engine::Entity* overlay = nullptr;
    engine::Image* image = nullptr;
    game::FadeInandFadeOut* fade = nullptr;
};

TEST_F(FadeTest, FadingInReachesBlackInOneSecondAndStaysOnTheLastAlphaInside) {
    fade->StartFadingIn();
    EXPECT_TRUE(overlay->activeSelf());
    // Starting the fade only switches the overlay on; alpha first moves in a later frame.
    EXPECT_EQ(alpha(), 0);
    run(0.5);
    EXPECT_NEAR(alpha(), 0.5, 0.02);
    run(0.6);
    // The fade ends on the alpha of its last frame inside the second, which may fall a little
    // short of 1, so the test asks for nearly black.
    EXPECT_GT(alpha(), 0.98f);
    EXPECT_LE(alpha(), 1.0f);
    run(5);
    EXPECT_TRUE(overlay->activeSelf());
}

TEST_F(FadeTest, FadingOutSnapsToBlackThenClearsAndSwitchesTheOverlayOffAtTwoSeconds) {
    overlay->setActive(true);
    fade->StartFadingOut();
    EXPECT_EQ(alpha(), 0);
    run(0.05);
    // Nothing is drawn black yet: the fade out waits about 0.1 seconds first.
    EXPECT_EQ(alpha(), 0);
    run(0.1);
    // At 0.15 seconds about 0.05 of the one-second fade has passed, leaving 0.95. At 0.6 half is
    // left, and by 1.15 it is clear.
    EXPECT_NEAR(alpha(), 0.95, 0.02);
    run(0.45);
    EXPECT_NEAR(alpha(), 0.5, 0.03);
    run(0.55);
    EXPECT_LT(alpha(), 0.02f);
    EXPECT_GE(alpha(), 0.0f);
    EXPECT_TRUE(overlay->activeSelf());
    // This brings the total to 2.05 seconds. The overlay stayed on, though clear, from about 1.1
    // until the switch-off at 2.
    run(0.9);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(FadeTest, AFadeInStartedBeforeAnEarlierFadeOutEndsIsCutShortByItsSwitchOff) {
    overlay->setActive(true);
    fade->StartFadingOut();
    run(1.5);
    fade->StartFadingIn();
    // 1.5 + 0.55 is 2.05 seconds after the fade out began, so its switch-off has come while the
    // fade in is only about half done.
    run(0.55);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(FadeTest, FadesStandStillWhenTimeStops) {
    fade->StartFadingIn();
    run(0.5);
    engine.clock().setTimeScale(0);
    // Read after time has stopped, so that any later change would be one made with the clock
    // standing still.
    const float held = alpha();
    run(3);
    EXPECT_EQ(alpha(), held);
}

class BlinkTest : public ScreenFadesTest {
protected:
    void start(float fadeTime) {
        boot([this, fadeTime](engine::Scene& s) {
            engine::Entity& e = s.createEntity("Blink");
            image = &e.addComponent<engine::Image>(engine::Color{0, 0, 0, 1});
            blink = &e.addComponent<game::BlackoutImageHandler>();
            blink->bgimages = *image;
            blink->fadeTime = fadeTime;
        });
    }
    engine::Image* image = nullptr;
    game::BlackoutImageHandler* blink = nullptr;
};

TEST_F(BlinkTest, HoldsTenSecondsFadesAwayInThreeHoldsAgainThenFadesBack) {
    start(3);
    run(9.9);
    EXPECT_EQ(image->color.a, 1);
    // 11.5 seconds in: ten of holding and 1.5 of the three-second fade, so half is left.
    run(1.6);
    EXPECT_NEAR(image->color.a, 0.5, 0.03);
    run(1.6);
    EXPECT_LT(image->color.a, 0.02f);
    EXPECT_FALSE(blink->show);
    run(9.8);
    EXPECT_LT(image->color.a, 0.02f);
    // The fade ended near 13 seconds and the second hold near 23; at 24.6 the way back is about
    // half done.
    run(1.7);
    EXPECT_NEAR(image->color.a, 0.5, 0.05);
}

TEST_F(BlinkTest, WithNoFadeTimeEveryCycleOnlyInvertsTheDirection) {
    start(0);
    run(10.1);
    EXPECT_FALSE(blink->show);
    run(10.1);
    EXPECT_TRUE(blink->show);
    // With no fade time the flag has flipped twice, at about 10 and 20 seconds, yet alpha is as it
    // was made.
    EXPECT_EQ(image->color.a, 1);
}

class PathTest : public ScreenFadesTest {
protected:
    void start(int arrows) {
        boot([this, arrows](engine::Scene& s) {
            glow = &s.createEntity("Glow");
            engine::Entity& e = s.createEntity("Guide");
            path = &e.addComponent<game::DemoPathShowing>();
            path->GlowingArrow = *glow;
            for (int n = 0; n < arrows; ++n) {
                engine::Entity& a = s.createEntity("Arrow");
                // Arrows stand 10 apart and turn 30 degrees more each, so a reading of the glow
                // tells which arrow it is on.
                a.transform().setPosition({static_cast<float>(n) * 10, 0, 0});
                a.transform().setEulerAngles({0, static_cast<float>(n) * 30, 0});
                path->PathArrows.push_back(a);
            }
        });
    }
    float glowX() const { return glow->transform().position().x; }

    engine::Entity* glow = nullptr;
    game::DemoPathShowing* path = nullptr;
};

TEST_F(PathTest, TheGlowSitsOnEachArrowForASecondAndStartsOverAfterTheLast) {
    start(3);
    EXPECT_EQ(glowX(), 0);
    // The glow floats slightly above its arrow, which stands at y = 0.
    EXPECT_NEAR(glow->transform().position().y, 0.001, 1e-6);
    run(0.5);
    EXPECT_EQ(glowX(), 0);
    // Readings fall in the middle of each second: 1.5 is the second arrow, 2.5 the third, and 3.5
    // is back on the first.
    run(1.0);
    EXPECT_EQ(glowX(), 10);
    EXPECT_NEAR(glow->transform().eulerAngles().y, 30, 0.01);
    run(1.0);
    EXPECT_EQ(glowX(), 20);
    run(1.0);
    EXPECT_EQ(glowX(), 0);
    // The newline in the searched text keeps a longer number that begins with 3 from matching.
    EXPECT_NE(logged.find("PathArrows are3\n"), std::string::npos);
}

TEST_F(PathTest, OneArrowKeepsTheGlowOnIt) {
    start(1);
    run(3.5);
    EXPECT_EQ(glowX(), 0);
    EXPECT_EQ(path->i, 1);
}

TEST_F(PathTest, NoArrowsHideTheGlowAndLeaveTheSceneRunning) {
    start(0);
    run(2);
    // With no arrow to stand on, the glow is switched off rather than left where it was made.
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_NE(logged.find("PathArrows are0\n"), std::string::npos);
}

}  // namespace
