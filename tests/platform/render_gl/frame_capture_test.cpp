/*
 * Draws small scenes with the renderer and checks what comes back, either as captured pixels or as
 * a PNG file read in again. The fixture supplies the window, the renderer and the scene pieces,
 * and its frame call draws once and returns the pixels. A capture needs at least one drawn frame
 * before it. The other tests cover refusals and a broken interface, whose fault is gathered in the
 * problem list while the world is still drawn.
 */
#include <stb_image.h>

#include <memory>

#include "render_fixture.h"
#include "support/temp_dir.h"

namespace {

using FrameCapture = RenderFixture;

TEST_F(FrameCapture, ScreenshotIsAPngOfTheLastFrameEvenAfterTheSwap) {
    engine::Camera& view = camera();
    view.setClearMode(engine::CameraClear::SolidColor);
    view.setClearColor({0.2f, 0.4f, 0.6f});
    sun();
    box({0, 0, 0}, material({1, 0, 0}));
    frame();
    // After a swap OpenGL leaves the back buffer's content undefined, so the screenshot cannot
    // depend on reading it.
    window->swap();
    TempDir dir;
    renderer->screenshot(dir / "shot.png");

    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes the decoded pixels RGBA whatever the file holds, which the step
    // of 4 below relies on.
    std::unique_ptr<stbi_uc, void (*)(void*)> png(stbi_load((dir / "shot.png").c_str(), &width, &height, &channels, 4), stbi_image_free);
    ASSERT_TRUE(png) << stbi_failure_reason();
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    auto pixel = [&](int x, int y) { return png.get() + (y * width + x) * 4; };
    const stbi_uc* middle = pixel(kWidth / 2, kHeight / 2);
    EXPECT_EQ(middle[0], 255);
    EXPECT_EQ(middle[1], 0);
    const stbi_uc* top = pixel(5, 5);  // rows run from the top
    // A blue of 0.6 is 0.6 * 255 = 153.
    EXPECT_NEAR(top[2], 153, 1);
    EXPECT_EQ(top[3], 255);
}

TEST_F(FrameCapture, RefusesWithAReasonBeforeAnyFrameOrIntoAMissingFolder) {
    try {
        renderer->capture();
        FAIL() << "captured a frame that was never drawn";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("nothing has been drawn"), std::string::npos) << error.what();
    }
    // With a frame drawn, the missing folder is the only reason left to refuse.
    frame();
    try {
        renderer->screenshot("/no/such/folder/shot.png");
        FAIL() << "wrote into a folder that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/no/such/folder/shot.png"), std::string::npos) << error.what();
    }
}

TEST_F(FrameCapture, FaultInTheInterfaceIsLoggedOnceAndTheWorldStillDrawn) {
    sun();
    camera();
    box({0, 0, 0}, material({1, 0, 0}));
    // A reference width of 0 gives the interface no scale to work with.
    canvas().getComponent<engine::Canvas>()->referenceResolution = {0, 1080};
    frame();
    // The second frame meets the same fault again, yet one problem is logged.
    engine::FramePixels shot = frame();
    EXPECT_TRUE(nearColor(shot.at(kWidth / 2, kHeight / 2), {1, 0, 0}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("reference resolution"), std::string::npos) << problems[0];
}

TEST_F(FrameCapture, TexturesRefuseSizesThatDoNotMatchTheirPixels) {
    // 12 bytes are three RGBA pixels. 2 x 2 needs 16, so the size is refused. 1 x 3 fits, so the
    // next call fails on its empty name alone.
    std::vector<std::uint8_t> pixels(3 * 4);
    EXPECT_THROW(renderer->addTexture("Chip", 2, 2, pixels), std::invalid_argument);
    EXPECT_THROW(renderer->addTexture("", 1, 3, pixels), std::invalid_argument);
    EXPECT_THROW(renderer->setRenderTargetSize("Mirror", 0, 100), std::invalid_argument);
    try {
        renderer->loadTexture("Logo", "/no/such/logo.png");
        FAIL() << "loaded a file that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/no/such/logo.png"), std::string::npos) << error.what();
    }
}

}  // namespace
