// Local and world placement through a parent chain.
#include <gtest/gtest.h>

#include "engine_fixture.h"

using engine::Quat;
using engine::Vec3;

namespace {

// The comparison is absolute and made axis by axis, so rounding in the rotation maths passes and
// each axis that is off gets its own failure.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    // The angles are compared as plain numbers, so they are given from 0 up to 360: -10 in place
    // of 350 would be the same turn yet fail.
    for (Vec3 e : {Vec3{0, 90, 0}, Vec3{30, 45, 10}, Vec3{350, 200, 5}, Vec3{0, 0, 270}})
        expectNear(Quat::fromEuler(e).euler(), e);
    expectNear(Quat::fromEuler({0, 90, 0}) * Vec3::forward(), Vec3::right());
}

TEST_F(TransformTest, ChildrenFollowTheirParentAndKeepTheWorldPoseWhenMoved) {
    auto& parent = engine.createEntity("Car").transform();
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    auto& child = engine.createEntity("Wheel", &parent).transform();
    child.setLocalPosition({0, 0, 2});
    // The parent's yaw of 90 turns the local (0, 0, 2) into (2, 0, 0), and its position adds 10.
    expectNear(child.position(), {12, 0, 0});
    expectNear(child.eulerAngles(), {0, 90, 0});

    child.setParent(nullptr, true);
    expectNear(child.position(), {12, 0, 0});
    // With false the numbers stay and the place changes: the world (12, 0, 0) becomes the local
    // position.
    child.setParent(&parent, false);
    expectNear(child.localPosition(), {12, 0, 0});
    EXPECT_THROW(parent.setParent(&child), engine::EngineError);
    EXPECT_EQ(parent.find("Wheel"), &child);
    EXPECT_EQ(parent.find("Wheel/Nut"), nullptr);
    EXPECT_THROW(parent.child(3), engine::EngineError);
}

}  // namespace
