/*
 * Draws small interfaces through the render fixture and judges them by the pixels that come back.
 * Each test adds elements over a dark background, calls frame() and then looks at single pixels or
 * counts those of one colour. Elements are laid out in 1920x1080 reference units, a third of that
 * on screen, with y growing upwards, while pixel rows, ad rectangles and the immediate GUI count
 * downwards in screen pixels. Elements made later are drawn over earlier ones, so the order of
 * creation is part of each scene.
 */
#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "render_fixture.h"

namespace {

// The green channels of the two are 0.7 apart, far beyond the tolerances used here, so neither can
// pass for the other.
constexpr engine::Color kGreen{0.2f, 0.8f, 0.3f, 1};
constexpr engine::Color kDark{0.1f, 0.1f, 0.1f, 1};

// Each channel has to be close by itself; alpha is ignored. The default of 0.02 is about five
// steps of a byte.
bool isNear(engine::Color a, engine::Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels of `color` in the frame, inside `box` (screen pixels) or outside it.
struct Ink {
    int inside = 0, outside = 0;
    float meanX = 0, meanY = 0;  // of the pixels inside, relative to the box: 0..1
    int top = -1, bottom = -1;   // rows of the highest and lowest pixels inside
};

// Anti-aliased edges that blend too far towards the background match nothing and are left out of
// the counts.
Ink inkOf(const engine::FramePixels& frame, engine::Color color, const engine::Rect& box, float tolerance = 0.1f) {
    Ink ink;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            if (!isNear(frame.at(x, y), color, tolerance)) continue;
            if (box.contains({static_cast<float>(x), static_cast<float>(y)})) {
                ++ink.inside;
                // Summed here and divided at the end. A pixel at x = 320 in a box 400 wide from
                // 120 adds (320 - 120) / 400 = 0.5.
                ink.meanX += (static_cast<float>(x) - box.x) / box.width;
                ink.meanY += (static_cast<float>(y) - box.y) / box.height;
                // Rows are scanned from the top, so the first match is the highest and the latest
                // one so far is the lowest.
                if (ink.top < 0) ink.top = y;
                ink.bottom = y;
            } else {
                ++ink.outside;
            }
        }
    // Without a match the means stay 0 instead of dividing by zero, and top and bottom stay -1.
    if (ink.inside) {
        ink.meanX /= static_cast<float>(ink.inside);
        ink.meanY /= static_cast<float>(ink.inside);
    }
    return ink;
}

class UiDrawing : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The skip inside the base SetUp returns from that function alone, so it has to be checked
        // again before building on it.
        if (IsSkipped()) return;
        element(engine::RectPlacement::stretched()).addComponent<engine::Image>(kDark);
    }

    // A 1200x60 bar in the middle of the screen: 400x20 pixels from x = 120.
    engine::Image& bar(float fill, engine::FillOrigin origin) {
        // A grey track of the same size lies under the green image, so the unfilled part is
        // neither green nor background.
        element({{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1200, 60}}).addComponent<engine::Image>(engine::Color{0.3f, 0.3f, 0.3f, 1});
        auto& image = element({{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1200, 60}}).addComponent<engine::Image>(kGreen);
        image.fillMethod = engine::FillMethod::Horizontal;
        image.fillOrigin = origin;
        image.setFillAmount(fill);
        return image;
    }
};

struct FillCase {
    float fill;
    engine::FillOrigin origin;
};

class LoadingBar : public UiDrawing, public ::testing::WithParamInterface<FillCase> {};

// Reads the pixel row through the bar's middle. A fill of 0.25 from the left covers 100 pixels,
// 120 to 219; 0.6 from the right covers 240, 280 to 519.
TEST_P(LoadingBar, FilledShareOfTheBarIsTheFillAmount) {
    auto [fill, origin] = GetParam();
    bar(fill, origin);
    engine::FramePixels shot = frame();
    int first = -1, last = -1, green = 0;
    for (int x = 0; x < kWidth; ++x)
        if (isNear(shot.at(x, kHeight / 2), kGreen)) {
            if (first < 0) first = x;
            last = x;
            ++green;
        }
    EXPECT_NEAR(green, 400 * fill, 1.0);
    // An empty bar has no ends to check: first and last are still -1.
    if (green == 0) return;
    EXPECT_EQ(last - first + 1, green) << "the filled part is one run";
    // Just the end that the fill starts from is exact; the other follows from the count, which may
    // be one pixel off.
    EXPECT_EQ(origin == engine::FillOrigin::Left ? first : last, origin == engine::FillOrigin::Left ? 120 : 519);
}

INSTANTIATE_TEST_SUITE_P(Fills, LoadingBar,
                         ::testing::Values(FillCase{0.25f, engine::FillOrigin::Left}, FillCase{0.25f, engine::FillOrigin::Right},
                                           FillCase{0, engine::FillOrigin::Left}, FillCase{1, engine::FillOrigin::Left},
                                           FillCase{0.6f, engine::FillOrigin::Right}));

struct AlignmentCase {
    engine::TextAlignment alignment;
    float x, y;  // where the ink's middle lies in the rect, 0..1
};

class TextAlignment : public UiDrawing, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(TextAlignment, TextInkSitsInItsRectWhereItIsAligned) {
    auto [alignment, x, y] = GetParam();
    // 1200x300 reference pixels at the centre: 400x100 on screen from (120, 130).
    auto& text = element({{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1200, 300}}).addComponent<engine::Text>("Loading", 60, engine::Color::white());
    text.alignment = alignment;
    Ink ink = inkOf(frame(), engine::Color::white(), {120, 130, 400, 100});
    EXPECT_GT(ink.inside, 100) << "a 20-pixel word in white";
    EXPECT_EQ(ink.outside, 0);
    // The tolerance is a share of the rect: 48 pixels across but 12 rows down.
    EXPECT_NEAR(ink.meanX, x, 0.12);
    EXPECT_NEAR(ink.meanY, y, 0.12);
}

// A word pushed against an edge has its middle half a word away from it: 0.1 of 400 is 40 pixels,
// and 0.12 of 100 is 12 rows, about half a line.
INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignment,
                         ::testing::Values(AlignmentCase{engine::TextAlignment::MiddleCenter, 0.5f, 0.5f},
                                           AlignmentCase{engine::TextAlignment::UpperLeft, 0.1f, 0.12f},
                                           AlignmentCase{engine::TextAlignment::LowerRight, 0.9f, 0.88f}));

TEST_F(UiDrawing, LongTextWrapsBetweenWordsInsideItsRect) {
    auto& text = element({{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 600}})
                     .addComponent<engine::Text>("wrap these words onto lines", 60, engine::Color::white());
    text.alignment = engine::TextAlignment::UpperLeft;
    // 600 reference units are 200 pixels, centred at (220, 80). The ink spans more than 30 rows
    // just if the text has broken into a second line.
    Ink ink = inkOf(frame(), engine::Color::white(), {220, 80, 200, 200});
    EXPECT_EQ(ink.outside, 0) << "no word runs past the right edge";
    EXPECT_GT(ink.bottom - ink.top, 30) << "more than one line of 20-pixel text";
}

TEST_F(UiDrawing, SpriteShowsItsTextureAndAnUnknownSpriteItsColour) {
    // Starts as 64 zero bytes, four for each of 4 x 4 pixels; the loop below sets the first and
    // fourth of each, which makes opaque red.
    const std::vector<std::uint8_t> red(4 * 4 * 4, 0);
    std::vector<std::uint8_t> pixels = red;
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 3] = 255;
    renderer->addTexture("Badge", 4, 4, pixels);
    // 150 units from the corner are 50 pixels, so the middle is 50 pixels in and 50 up. White
    // leaves the texture's colours as they are.
    element({{0, 0}, {0, 0}, {150, 150}, {300, 300}}).addComponent<engine::Image>(engine::Color::white(), "Badge");
    element({{1, 0}, {1, 0}, {-150, 150}, {300, 300}}).addComponent<engine::Image>(kGreen, "NotLoaded");
    engine::FramePixels shot = frame();
    EXPECT_TRUE(nearColor(shot.at(50, kHeight - 50), {1, 0, 0}));
    EXPECT_TRUE(nearColor(shot.at(kWidth - 50, kHeight - 50), kGreen));
}

TEST_F(UiDrawing, UiFollowsTheWindowWhenLaidOutForAnotherScreenSize) {
    // Replaces the 640x360 set by the fixture. The quarter must still end at the middle of the
    // real window, not at 960 x 540 pixels.
    ui.setScreenSize({1920, 1080});
    element({{0, 0}, {0.5f, 0.5f}, {}, {0, 0}}).addComponent<engine::Image>(kGreen);  // the bottom left quarter
    engine::FramePixels shot = frame();
    EXPECT_TRUE(nearColor(shot.at(kWidth / 4, kHeight * 3 / 4), kGreen));
    EXPECT_TRUE(nearColor(shot.at(kWidth * 3 / 4, kHeight / 4), kDark));
}

TEST_F(UiDrawing, ButtonImageIsTintedByItsState) {
    engine::Entity& e = element({{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 300}});
    e.addComponent<engine::Image>();
    auto& button = e.addComponent<engine::Button>();
    const engine::Vec2 centre{kWidth / 2.0f, kHeight / 2.0f};
    // Draws a new frame at each call, so it shows the state left by the latest pointer event. Red
    // is enough, as the tints are greys.
    auto shade = [&] { return frame().at(kWidth / 2, kHeight / 2).r; };

    EXPECT_NEAR(shade(), 1.0f, 0.01f);
    ui.pointerMove(centre);
    EXPECT_NEAR(shade(), 0.96f, 0.01f);
    ui.pointerDown(centre);
    EXPECT_NEAR(shade(), 0.78f, 0.01f);
    ui.pointerUp(centre);
    // The pointer still rests on the button, so the disabled look has to win over the hover tint.
    // The result is 0.39 + 0.05 = 0.44.
    button.interactable = false;
    // Half-transparent grey over the dark background.
    EXPECT_NEAR(shade(), 0.78f * 0.5f + kDark.r * 0.5f, 0.01f);
}

TEST_F(UiDrawing, ToggleShowsItsMarkOnlyWhenOn) {
    engine::Entity& e = element({{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 300}});
    e.addComponent<engine::Image>();
    auto& toggle = e.addComponent<engine::Toggle>(true);
    // Only the count inside this box is of use: with a tolerance of 0.1 the background's 0.1 also
    // passes for the mark's 0.15.
    const engine::Rect box{270, 130, 100, 100};
    const engine::Color mark{0.15f, 0.15f, 0.15f, 1};
    EXPECT_GT(inkOf(frame(), mark, box).inside, 50);
    toggle.setIsOn(false);
    EXPECT_EQ(inkOf(frame(), mark, box).inside, 0);
}

TEST_F(UiDrawing, SliderWithoutFillOrHandleStillShowsItsValue) {
    element({{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1200, 60}}).addComponent<engine::Slider>(0, 100, 25);
    engine::FramePixels shot = frame();
    const engine::Color fill{0.3f, 0.6f, 0.95f, 1};
    int filled = 0, knobFirst = -1, knobLast = -1;
    for (int x = 0; x < kWidth; ++x) {
        engine::Color pixel = shot.at(x, kHeight / 2);
        filled += isNear(pixel, fill) ? 1 : 0;
        if (isNear(pixel, engine::Color::white())) {
            if (knobFirst < 0) knobFirst = x;
            knobLast = x;
        }
    }
    // A quarter of the 400-pixel track from x = 120, up to the 20-pixel knob centred on it.
    EXPECT_NEAR((knobFirst + knobLast + 1) / 2.0, 220, 1);
    // The knob covers 210 to 229, so the fill shows from 120 to 209, 90 pixels.
    EXPECT_NEAR(filled, 90, 1);
}

TEST_F(UiDrawing, ImmediateGuiDrawsLabelsAndBoxesInScreenPixels) {
    // These rectangles are not scaled by a third: the box's middle is pixel (60, 35).
    ui.gui().box({10, 10, 100, 50}, kGreen);
    ui.gui().label({200, 100, 300, 60}, "Speed 42", 24, {1, 1, 0, 1});
    engine::FramePixels shot = frame();
    EXPECT_TRUE(nearColor(shot.at(60, 35), kGreen));
    Ink ink = inkOf(shot, {1, 1, 0, 1}, {200, 100, 300, 60});
    EXPECT_GT(ink.inside, 80);
    EXPECT_EQ(ink.outside, 0);
}

TEST_F(UiDrawing, AdsDrawOverTheInterface) {
    ads.banner = engine::AdOverlay::Panel{"secondary", "Mud tyres, half price", {0, 0, 1, 1}};
    ads.mediumRect = engine::AdOverlay::Panel{"secondary", "Winch kit", {1, 0, 0, 1}};
    engine::FramePixels shot = frame();
    // Away from the text: the banner's right end and the rectangle's top left corner.
    EXPECT_TRUE(nearColor(shot.at(kWidth - 60, 5), {0, 0, 1}));
    engine::Rect box = engine::AdOverlay::mediumRectRect({kWidth, kHeight});
    EXPECT_TRUE(nearColor(shot.at(static_cast<int>(box.xMax()) - 3, static_cast<int>(box.y) + 3), {1, 0, 0}));
    // Without a card, the ads leave the rest of the interface in view.
    EXPECT_TRUE(nearColor(shot.at(kWidth / 2, kHeight / 2), kDark));

    ads.card = engine::AdOverlay::Card{engine::AdOverlay::CardKind::Rewarded, "secondary", "Go further", "Watch to earn 50 coins", 5, true,
                                       {0.2f, 0.1f, 0.3f, 1}};
    shot = frame();
    // The card reaches the bottom left corner, where neither of the other ads lies.
    EXPECT_TRUE(nearColor(shot.at(5, kHeight - 5), {0.2f, 0.1f, 0.3f}));
    engine::Rect close = engine::AdOverlay::closeButtonRect({kWidth, kHeight});
    // One pixel in from the corner keeps clear of whatever is drawn in the button's middle. The
    // card's red is 0.2 there, so less than 0.1 means it was darkened by over half.
    engine::Color corner = shot.at(static_cast<int>(close.x) + 1, static_cast<int>(close.y) + 1);
    EXPECT_LT(corner.r, 0.1f) << "the close button darkens its corner of the card";
}

}  // namespace
