/*
 * Checks where canvases put their elements on screen and in which order they are drawn. Placements
 * are given in reference pixels of a 1920x1080 canvas with y up, while expected rectangles are in
 * screen pixels with y down from the top left. The canvas is scaled by the smaller of the width
 * and height ratios, after any bands kept clear at the top or bottom are taken off the height.
 * Several tests compare screenRect() with the draw list as well, since the two must give the same
 * rectangle.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ui_fixture.h"

using engine::Rect;
using engine::RectLayout;
using engine::RectPlacement;
using engine::Vec2;

namespace {

struct LayoutCase {
    std::string what;
    RectPlacement parent;  // in the canvas
    RectPlacement layout;  // in the parent
    Vec2 screen;
    Rect expected;  // screen pixels
};

const RectPlacement kFullScreen = RectPlacement::stretched();
// At 1920x1080 this panel covers x 560 to 1360 and y 340 to 740, the frame that the inset cases
// are measured in.
const RectPlacement kCentredPanel{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 400}};
const RectPlacement kCentred{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}};
// The pivot is the element's own bottom right corner, so the offset places that corner: right edge
// at 1920 - 50 = 1870, bottom edge at 1080 - 50 = 1030, hence a top left of 1670, 930.
const RectPlacement kBottomRight{{1, 0}, {1, 0}, {-50, 50}, {200, 100}, {1, 0}};
// Where the anchors span the parent, the size is added to that span: 1920 - 100 = 1820 wide.
// Across y the anchors coincide, so 80 is the plain height.
const RectPlacement kTopBar{{0, 1}, {1, 1}, {0, -20}, {-100, 80}, {0.5f, 1}};
// Half of the 800 wide panel less 20 gives 380, and its full height of 400 less 20 gives 380,
// which leaves 10 on each side.
const RectPlacement kLeftHalfInset{{0, 0}, {0.5f, 1}, {0, 0}, {-20, -20}};
const RectPlacement kReference{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1920, 1080}};

// The tolerance of a hundredth of a pixel absorbs float rounding in the thirds that a 1280x720
// screen produces, where the scale is 2/3.
void expectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01) << what;
}

}  // namespace

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsResolveToScreenPixelsAtEachScreenSize) {
    const float third = 1.0f / 3;
    const std::vector<LayoutCase> cases{
        {"centred", kFullScreen, kCentred, {1920, 1080}, {760, 440, 400, 200}},
        {"centred", kFullScreen, kCentred, {1280, 720}, {506 + 2 * third, 293 + third, 266 + 2 * third, 133 + third}},
        {"corner with pivot", kFullScreen, kBottomRight, {1920, 1080}, {1670, 930, 200, 100}},
        {"corner with pivot", kFullScreen, kBottomRight, {1280, 720}, {1113 + third, 620, 133 + third, 66 + 2 * third}},
        {"top bar stretched", kFullScreen, kTopBar, {1920, 1080}, {50, 20, 1820, 80}},
        {"top bar stretched", kFullScreen, kTopBar, {1280, 720}, {33 + third, 13 + third, 1213 + third, 53 + third}},
        {"inset in a parent", kCentredPanel, kLeftHalfInset, {1920, 1080}, {570, 350, 380, 380}},
        {"inset in a parent", kCentredPanel, kLeftHalfInset, {1280, 720}, {380, 233 + third, 253 + third, 253 + third}},
        // A 4:3 screen: the whole reference canvas fits across, the extra height goes to stretched anchors.
        {"reference size on 4:3", kFullScreen, kReference, {1024, 768}, {0, 96, 1024, 576}},
        {"stretched on 4:3", kFullScreen, kFullScreen, {1024, 768}, {0, 0, 1024, 768}},
    };
    for (const auto& c : cases) {
        engine::Entity& parent = engine.createEntity("Parent", &canvas.transform());
        parent.addComponent<RectLayout>(c.parent);
        engine::Entity& e = engine.createEntity("Element", &parent.transform());
        e.addComponent<RectLayout>(c.layout);
        // The size changes after the elements exist, so the rectangles read below must follow the
        // current screen and not the one at creation.
        ui.setScreenSize(c.screen);

        std::string what = c.what + " at " + std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
        // screenRect() returns an optional; it can be dereferenced here because the parent hangs
        // under the fixture's canvas.
        expectNear(*ui.screenRect(e), c.expected, what);
        // The renderer reads the draw list, the driver screenRect(): both must agree.
        for (const auto& node : ui.drawList())
            if (node.entity == &e) expectNear(node.rect, c.expected, what + " (draw list)");
        engine.destroyNow(parent);
    }
}

TEST_F(LayoutTest, CanvasesLayTheirElementsOutBelowTheBandTheAdsKeepAtTheTop) {
    ui.setScreenSize({1280, 720});
    engine::Entity& bar = engine.createEntity("Bar", &canvas.transform());
    bar.addComponent<RectLayout>(kTopBar);
    engine::Entity& centred = element("Centred", {0, 0}, {400, 200});
    engine::Entity& fade = engine.createEntity("Fade");
    // The flag exempts this canvas from the band, for things such as a fade that must hide the
    // whole screen.
    fade.addComponent<engine::Canvas>().fullScreen = true;
    engine::Entity& black = engine.createEntity("Black", &fade.transform());
    black.addComponent<RectLayout>(kFullScreen);

    ui.setSafeAreaTop(64);
    const float scale = 656.0f / 1080;  // the reference height fits the 656 pixels below the band
    // The bar keeps its 100 reference pixels of margin, now scaled by about 0.607, while its
    // anchors still span all 1280 pixels: about 1219 wide.
    const float barWidth = 1280 - 100 * scale;
    expectNear(*ui.screenRect(bar), {(1280 - barWidth) / 2, 64 + 20 * scale, barWidth, 80 * scale}, "top bar");
    // The centre moves to the middle of the area below the band, 64 + 656 / 2 = 392, instead of
    // 360.
    expectNear(*ui.screenRect(centred), {640 - 200 * scale, 64 + 328 - 100 * scale, 400 * scale, 200 * scale}, "centred");
    for (const auto& node : ui.drawList())
        if (node.entity == &bar) expectNear(node.rect, *ui.screenRect(bar), "top bar (draw list)");
    expectNear(*ui.screenRect(canvas), {0, 0, 1280, 720}, "the canvas itself still covers the screen");
    expectNear(*ui.screenRect(black), {0, 0, 1280, 720}, "a full-screen canvas covers the band too");

    // A band of 1000 is more than the 720 pixel screen has; it is cut to 360, so the layout area
    // never shrinks to nothing.
    ui.setSafeAreaTop(1000);
    expectNear(ui.safeArea(), {0, 360, 1280, 360}, "at most half the screen goes to the band");
    ui.setSafeAreaTop(0);
    expectNear(*ui.screenRect(bar), {33 + 1.0f / 3, 13 + 1.0f / 3, 1213 + 1.0f / 3, 53 + 1.0f / 3}, "no band: as ever");
}

TEST_F(LayoutTest, ABandKeptClearAtTheBottomLiftsTheCanvasAboveIt) {
    engine::Entity& corner = engine.createEntity("Corner", &canvas.transform());
    corner.addComponent<RectLayout>(kBottomRight);
    ui.setScreenSize({1280, 720});
    // The callback gets the screen size and returns the band's height in pixels: 720 / 10 = 72,
    // which leaves 648. The height is now the tighter fit, 648 / 1080 = 0.6 against 1280 / 1920 =
    // 0.667.
    ui.keepBottomClear([](Vec2 screen) { return screen.y / 10; });
    // The canvas is laid out in 1280x648: scaled by 0.6, its bottom edge on the band's top.
    const Rect lifted{1280 - 30 - 120, 648 - 30 - 60, 120, 60};
    expectNear(*ui.screenRect(corner), lifted, "screen rect");
    for (const auto& node : ui.drawList())
        if (node.entity == &corner) expectNear(node.rect, lifted, "draw list");
    // A null callback removes the band, and the corner returns to where the 1280x720 case of the
    // anchor test has it.
    ui.keepBottomClear(nullptr);
    expectNear(*ui.screenRect(corner), {1113 + 1.0f / 3, 620, 133 + 1.0f / 3, 66 + 2.0f / 3}, "band taken away");
}

TEST_F(LayoutTest, BadScreenSizesAreRefusedAndTheOldOneKept) {
    // One zero, one negative and one infinite side, each beside a valid one, so a single bad side
    // is enough to refuse the size.
    for (Vec2 bad : {Vec2{0, 720}, Vec2{1280, -1}, Vec2{std::numeric_limits<float>::infinity(), 720}})
        EXPECT_THROW(ui.setScreenSize(bad), engine::EngineError);
    EXPECT_EQ(ui.screenSize(), (Vec2{1920, 1080}));
}

TEST_F(LayoutTest, EntitiesOutsideAnyCanvasHaveNoScreenRect) {
    // Created without a parent, the entity has no canvas above it to give it a scale or an origin.
    EXPECT_FALSE(ui.screenRect(engine.createEntity("Loose")).has_value());
}

TEST_F(LayoutTest, DrawOrderIsCanvasSortOrderThenDepthFirstHierarchy) {
    // The fixture's canvas (order 0) is left empty; "Overlay" is created first but sorts above "Hud".
    engine::Entity& overlay = engine.createEntity("Overlay");
    overlay.addComponent<engine::Canvas>(5);
    element("Fade", {}, {10, 10}, &overlay);
    engine::Entity& hud = engine.createEntity("Hud");
    hud.addComponent<engine::Canvas>(1);
    engine::Entity& panel = element("Panel", {}, {10, 10}, &hud);
    element("Title", {}, {10, 10}, &panel);
    // An inactive element is left out of the draw list altogether, so "Timer" follows "Title"
    // directly.
    element("Hidden", {}, {10, 10}, &hud).setActive(false);
    element("Timer", {}, {10, 10}, &hud);

    std::vector<std::string> order;
    for (const auto& node : ui.drawList()) order.push_back(node.entity->name());
    // Canvas entities have nodes of their own, each ahead of its elements, and "Title" comes
    // before "Timer" because a panel's children are finished before its next sibling starts.
    EXPECT_EQ(order, (std::vector<std::string>{"Canvas", "Hud", "Panel", "Title", "Timer", "Overlay", "Fade"}));
}
