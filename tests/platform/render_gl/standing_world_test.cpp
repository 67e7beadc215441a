// While the game's time stands behind a panel, the world is drawn once and its picture shown again under
// each new frame of the interface, until time runs again or the picture no longer fits what is on screen.
#include <SDL.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/quality_levels.h"
#include "platform/render/window_events.h"
#include "render_fixture.h"

namespace {

constexpr engine::Color kRust{0.8f, 0.3f, 0.1f, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kGreen{0.1f, 0.7f, 0.2f, 1};

class StandingWorld : public RenderFixture {
protected:
    // A rust box in the middle before a blue sky, and a grey panel over the left quarter of the screen.
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        engine.services().provide(quality);
        engine::Camera& view = camera();
        view.setClearMode(engine::CameraClear::SolidColor);
        view.setClearColor(kBlue);
        sun();
        box_ = &box({0, 0, 0}, material(kRust)).entity();
        panel_ = &element({{0, 0}, {0.25f, 1}, {}, {}}).addComponent<engine::Image>(kGrey);
    }

    int camerasDrawn() const { return renderer->stats().camerasDrawn; }
    // Whether the frame was drawn anew, rather than left on screen as it was.
    bool drawnAnew() { return renderer->draw(engine, ui, ads); }
    engine::Color centre(const engine::FramePixels& shot) const { return shot.at(kWidth / 2, kHeight / 2); }
    engine::Color onPanel(const engine::FramePixels& shot) const { return shot.at(kWidth / 8, kHeight / 2); }

    engine::QualityLevels quality{engine.log()};
    engine::Entity* box_ = nullptr;
    engine::Image* panel_ = nullptr;
};

TEST_F(StandingWorld, StandingTimeDrawsTheWorldOnceAndKeepsItsPictureUnderALiveInterface) {
    for (int level : {2, 0}) {  // into the window itself, and into a smaller picture
        SCOPED_TRACE("quality " + std::to_string(level));
        quality.setLevel(level);
        engine.clock().setTimeScale(1);
        box_->transform().setPosition({0, 0, 0});
        panel_->color = kGrey;
        const engine::FramePixels live = frame();
        ASSERT_EQ(camerasDrawn(), 1);

        engine.clock().setTimeScale(0.001);  // a pause screen comes up
        EXPECT_EQ(frame().rgba, live.rgba) << "the frame time stops in looks as a live one";
        EXPECT_EQ(camerasDrawn(), 1);
        // What the world would show now is not drawn; what the interface shows is.
        box_->transform().setPosition({6, 0, 0});
        panel_->color = kGreen;
        for (int i = 0; i < 3; ++i) {
            const engine::FramePixels shot = frame();
            EXPECT_EQ(camerasDrawn(), 0) << "frame " << i;
            EXPECT_TRUE(nearColor(centre(shot), kRust)) << "the world's picture stays, frame " << i;
            EXPECT_TRUE(nearColor(onPanel(shot), kGreen)) << "frame " << i;
        }

        engine.clock().setTimeScale(1);  // and goes again
        EXPECT_TRUE(nearColor(centre(frame()), kBlue)) << "the world is drawn live again the moment time runs";
        EXPECT_EQ(camerasDrawn(), 1);
    }
}

TEST_F(StandingWorld, TimeStandsBelowATenthOfPlaySpeed) {
    const std::vector<std::pair<double, bool>> cases = {
        {0, true}, {0.001, true}, {0.01, true}, {0.05, true}, {0.25, false}, {1, false}, {2, false}};
    for (const auto& [scale, stands] : cases) {
        engine.clock().setTimeScale(1);
        frame();
        engine.clock().setTimeScale(scale);
        frame();
        frame();
        EXPECT_EQ(camerasDrawn(), stands ? 0 : 1) << "time scale " << scale;
    }
}

TEST_F(StandingWorld, APictureThatNoLongerFitsWhatIsOnScreenIsDrawnAgainOnce) {
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"the quality level", [&] { quality.setLevel(0); }},
        {"a camera more", [&] { camera({0, 0, -8}).setViewport({0.75f, 0.75f, 0.25f, 0.25f}); }},
        {"a mesh more", [&] { box({2, 0, 0}, material(kGreen)); }},
        {"a mesh less", [&] { box_->setActive(false); }},
    };
    engine.clock().setTimeScale(0.01);  // a result screen
    frame();
    for (const auto& [what, change] : changes) {
        frame();
        ASSERT_EQ(camerasDrawn(), 0) << "before " << what;
        change();
        const engine::FramePixels redrawn = frame();
        EXPECT_GE(camerasDrawn(), 1) << what;
        EXPECT_EQ(frame().rgba, redrawn.rgba) << what;
        EXPECT_EQ(camerasDrawn(), 0) << "and then stands again: " << what;
    }
}

TEST_F(StandingWorld, AStandingFrameLikeTheOneOnScreenIsLeftThereUntilTheWindowIsExposed) {
    EXPECT_TRUE(drawnAnew());
    EXPECT_TRUE(drawnAnew()) << "while time runs every frame is drawn";
    engine.clock().setTimeScale(0.001);
    EXPECT_TRUE(drawnAnew()) << "the world's picture to keep";
    const engine::FramePixels shown = renderer->capture();
    EXPECT_FALSE(drawnAnew());
    EXPECT_EQ(renderer->stats().drawCalls, 0);
    EXPECT_EQ(renderer->capture().rgba, shown.rgba);

    panel_->color = kGreen;  // the interface moves
    EXPECT_TRUE(drawnAnew());
    EXPECT_TRUE(nearColor(onPanel(renderer->capture()), kGreen));
    EXPECT_FALSE(drawnAnew());

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&exposed), 1) << SDL_GetError();
    engine::WindowEvents unheard;
    window->pumpEvents(unheard);
    EXPECT_TRUE(drawnAnew()) << "the desktop lost what the window showed";
    EXPECT_EQ(camerasDrawn(), 0) << "from the kept picture";
    EXPECT_FALSE(drawnAnew());
}

}  // namespace
