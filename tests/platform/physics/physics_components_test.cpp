// Colliders and rigid bodies hold what the physics world reads, and refuse what it could not simulate.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/json_codec.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace {

using namespace engine;
using testing::HasSubstr;

class PhysicsComponentsTest : public testing::Test {
protected:
    Engine engine;
    Entity& truck = engine.createEntity("Truck");
    RigidBody& body = truck.addComponent<RigidBody>();
    Collider& collider = truck.addComponent<Collider>();
};

TEST_F(PhysicsComponentsTest, SummaryShowsTheVelocity) {
    body.setVelocity({1, -2, 3.5f});
    EXPECT_EQ(summarizeEntity(truck)["velocity"], (json{1.0, -2.0, 3.5}));
}

TEST_F(PhysicsComponentsTest, BadValuesAreRefusedAndTheOldOnesKept) {
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* message;
    };
    const Case cases[] = {
        {"zero mass", [&] { body.setMass(0); }, "RigidBody on 'Truck': the mass must be above 0, got 0"},
        {"nan velocity", [&] { body.setVelocity({0, NAN, 0}); }, "the velocity must be finite numbers, got [0, nan, 0]"},
        {"negative drag", [&] { body.setDrag(-1); }, "the drag must be 0 or more, got -1"},
        {"negative box side", [&] { collider.setSize({2, -1, 4}); }, "Collider on 'Truck': the box size must be 0 or more"},
        {"infinite radius", [&] { collider.setRadius(INFINITY); }, "the radius must be 0 or more, got inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.set();
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
    EXPECT_FLOAT_EQ(body.mass(), 1);
    EXPECT_EQ(body.velocity(), Vec3::zero());
    EXPECT_EQ(collider.size(), Vec3::one());
}

}  // namespace
