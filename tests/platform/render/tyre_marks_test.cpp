// The marks a tyre leaves: strips broken where it lifts, points no closer than a short piece, the oldest
// dropped when too many or faded out.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/render/tyre_marks.h"

namespace {

using engine::TyreMarks;
using engine::Vec3;

class TyreMarksTest : public ::testing::Test {
protected:
    engine::Engine engine;
    TyreMarks& marks = engine.createEntity("Marks").addComponent<TyreMarks>();
};

TEST_F(TyreMarksTest, AStripStartsAfterEachLiftAndSkipsPointsTooCloseToTheLast) {
    marks.mark({0, 0, 0}, {0.1f, 0, 0}, 1, 0);
    marks.mark({0, 0, 0.1f}, {0.1f, 0, 0}, 1, 0);  // too close: waits for the tyre to move on
    marks.mark({0, 0, 1}, {0.1f, 0, 0}, 2, 0);
    marks.lift();
    marks.mark({0, 0, 1.1f}, {0.1f, 0, 0}, -1, 0);  // close, but a new strip
    ASSERT_EQ(marks.points().size(), 3u);
    EXPECT_TRUE(marks.points()[0].starts);
    EXPECT_FALSE(marks.points()[1].starts);
    EXPECT_TRUE(marks.points()[2].starts);
    EXPECT_EQ(marks.points()[1].left, (Vec3{-0.1f, 0, 1}));
    EXPECT_EQ(marks.points()[1].right, (Vec3{0.1f, 0, 1}));
    EXPECT_EQ(marks.points()[1].strength, 1) << "strength is kept within 0..1";
    EXPECT_EQ(marks.points()[2].strength, 0);
}

TEST_F(TyreMarksTest, TheOldestPointsGoWhenTooManyOrFadedAndTheStripThenStartsAtTheNewFront) {
    for (std::size_t i = 0; i < TyreMarks::kMostPoints + 5; ++i)
        marks.mark({0, 0, static_cast<float>(i)}, {}, 1, static_cast<double>(i) * 0.01);
    ASSERT_EQ(marks.points().size(), TyreMarks::kMostPoints);
    EXPECT_EQ(marks.points().front().left.z, 5);
    EXPECT_TRUE(marks.points().front().starts);

    marks.fade(TyreMarks::kFadeSeconds + 1.0);
    EXPECT_EQ(marks.points().size(), TyreMarks::kMostPoints + 5 - 101);
    EXPECT_TRUE(marks.points().front().starts);
    marks.fade(1e9);
    EXPECT_TRUE(marks.points().empty());
}

}  // namespace
