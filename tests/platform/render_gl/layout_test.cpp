// Layout decisions that need no GPU: the ads' rectangles and what a touch lands on, and the quality levels.
#include <gtest/gtest.h>

#include "platform/render/ad_overlay.h"
#include "platform/render/render_quality.h"

namespace {

using Part = engine::AdOverlay::Part;

// Adds the parts one after another and touches the same points again, so a changed answer comes
// from the new part alone.
TEST(AdOverlay, TouchFindsThePartOnTop) {
    const engine::Vec2 screen{1280, 720};
    engine::AdOverlay ads;
    ads.banner = engine::AdOverlay::Panel{};
    ads.mediumRect = engine::AdOverlay::Panel{};
    // y grows downwards: the banner is at the top, the box at the bottom right.
    const engine::Vec2 onBanner{640, 30}, onBox{1100, 600}, elsewhere{300, 400}, onClose{1220, 50};
    EXPECT_EQ(ads.partAt(onBanner, screen), Part::Banner);
    EXPECT_EQ(ads.partAt(onBox, screen), Part::MediumRect);
    EXPECT_EQ(ads.partAt(elsewhere, screen), Part::None);

    ads.card = engine::AdOverlay::Card{};
    EXPECT_EQ(ads.partAt(onBanner, screen), Part::Card) << "the card hides the banner";
    EXPECT_EQ(ads.partAt(elsewhere, screen), Part::Card);
    EXPECT_EQ(ads.partAt(onClose, screen), Part::CloseButton);
    // The touch then falls to the card around the button, not through to the banner or the box.
    ads.card->closable = false;  // a rewarded ad before its reward
    EXPECT_EQ(ads.partAt(onClose, screen), Part::Card);
}

// Twice the screen gives twice the rectangle. At 1280x720 its right and bottom edges lie 16 pixels
// in, at 1264 and 704.
TEST(AdOverlay, RectanglesScaleWithTheScreen) {
    engine::Rect small = engine::AdOverlay::mediumRectRect({1280, 720});
    engine::Rect large = engine::AdOverlay::mediumRectRect({2560, 1440});
    EXPECT_FLOAT_EQ(large.width, 2 * small.width);
    EXPECT_FLOAT_EQ(small.xMax(), 1280 - 16);
    EXPECT_FLOAT_EQ(small.yMax(), 720 - 16);
}

// Of three levels, 0 is low(), 2 is high() and 1 lies between them.
TEST(RenderQuality, LevelsSpreadFromLowToHigh) {
    engine::RenderQuality low = engine::RenderQuality::forLevel(0, 3), middle = engine::RenderQuality::forLevel(1, 3),
                          high = engine::RenderQuality::forLevel(2, 3);
    EXPECT_FLOAT_EQ(low.resolutionScale, engine::RenderQuality::low().resolutionScale);
    EXPECT_FLOAT_EQ(high.drawDistance, engine::RenderQuality::high().drawDistance);
    EXPECT_GT(middle.particleShare, low.particleShare);
    EXPECT_LT(middle.terrainDetail, high.terrainDetail);
    EXPECT_EQ(low.shadowRange, 0) << "blob shadows only at the lowest";
    EXPECT_GT(middle.shadowRange, 0);
    EXPECT_LT(middle.shadowRange, high.shadowRange);
    EXPECT_LT(middle.shadowMapSize, high.shadowMapSize) << "coarser, cheaper shadows in the middle";
    // Level 7 of 3 is held at the top one.
    EXPECT_FLOAT_EQ(engine::RenderQuality::forLevel(7, 3).resolutionScale, high.resolutionScale) << "past the top";
    // With one level, both 0 and the last, the top end wins; a share worked out as level / (count
    // - 1) would divide by zero.
    EXPECT_FLOAT_EQ(engine::RenderQuality::forLevel(0, 1).particleShare, 1) << "a single level is the best";
}

}  // namespace
