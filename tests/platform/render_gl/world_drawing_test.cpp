#include "render_fixture.h"

TEST_F(RenderFixture, BoxInFrontOfTheCameraShowsItsMaterialColour) {
    camera();
    sun();
    auto paint = material({0.8f, 0.3f, 0.1f});
    box({0, 0, 0}, paint);
    engine::FramePixels first = frame();
    renderer->screenshot("/tmp/box.png");
    EXPECT_TRUE(nearColor(first.at(kWidth / 2, kHeight / 2), {0.8f, 0.3f, 0.1f}));

    paint->setColor(engine::Material::kMainColor, {0.1f, 0.5f, 0.9f});
    EXPECT_TRUE(nearColor(frame().at(kWidth / 2, kHeight / 2), {0.1f, 0.5f, 0.9f}));
}
