// Bad values end the operation that brought them with one error line, and the world steps on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"
#include "platform/engine/value_check.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

// Runs one operation in its first frame, as a script would.
class Vandal : public SceneScript {
public:
    explicit Vandal(std::function<void()> act) : act_(std::move(act)) {}
    void onUpdate() override {
        // The function is taken out of act_ before it is called, so it runs once even if it
        // throws. Left in place, it would bring its bad value, and an error line, in every frame.
        if (act_) std::exchange(act_, nullptr)();
    }

private:
    std::function<void()> act_;
};

class BadInputTest : public PhysicsFixture {};

TEST_F(BadInputTest, EachBadValueGivesOneErrorLineAndLeavesTheWorldStepping) {
    struct Case {
        const char* what;
        std::function<void(Entity& crate)> act;
        const char* message;
    };
    // Some rows are refused by the setter they call. The pose and scale rows go through the
    // transform, so physics has to notice them itself, hence messages about the entity's pose and
    // the scaled box. The scale of 0 flattens a box of [1, 1, 1] to [1, 0, 1]. The hull's four
    // points all have y = 0, so they enclose no volume.
    const Case cases[] = {
        {"zero size", [](Entity& e) { e.getComponent<Collider>()->setSize({0, 1, 1}); },
         "Collider on 'Crate': the box size must be above 0 on every axis, got [0, 1, 1]"},
        {"negative radius", [](Entity& e) { e.getComponent<Collider>()->setRadius(-1); }, "the radius must be above 0, got -1"},
        {"zero mass", [](Entity& e) { e.getComponent<RigidBody>()->setMass(0); }, "RigidBody on 'Crate': the mass must be above 0, got 0"},
        {"nan velocity", [](Entity& e) { e.getComponent<RigidBody>()->setVelocity({0, NAN, 0}); },
         "the velocity must be finite numbers, got [0, nan, 0]"},
        {"nan position", [](Entity& e) { e.transform().setPosition({NAN, 3, 0}); },
         "RigidBody on 'Crate': the entity's pose is not finite numbers (position [nan, 3, 0]"},
        {"flattening scale", [](Entity& e) { e.transform().setLocalScale({1, 0, 1}); },
         "Collider on 'Crate': a box of size [1, 0, 1] after the entity's scale has no volume; it is left out of physics"},
        {"mesh on a dynamic body",
         [](Entity& e) { e.getComponent<Collider>()->setTriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}); },
         "a triangle mesh cannot move with a dynamic body"},
        {"flat hull", [](Entity& e) { e.getComponent<Collider>()->setConvexHull({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}); },
         "the hull's points all lie in one plane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets an engine and world of its own in place of the fixture's, so an error or a
        // broken body from one row cannot reach the next.
        Engine engine;
        PhysicsWorld physics(engine);
        std::vector<std::string> lines;
        engine.log().addSink([&](const LogLine& line) {
            if (line.level == LogLevel::Error) lines.push_back(line.text);
        });
        Entity& crate = engine.createEntity("Crate");
        crate.transform().setPosition({0, 3, 0});
        crate.addComponent<Collider>();
        crate.addComponent<RigidBody>();
        // The witness stands 5 m to the side, clear of the crate. Its fall shows that the world as
        // a whole goes on.
        Entity& witness = engine.createEntity("Witness");
        witness.transform().setPosition({5, 3, 0});
        witness.addComponent<Collider>();
        witness.addComponent<RigidBody>();
        // One step with good values comes first, so the bad one meets a crate that physics already
        // holds.
        engine.step(kStep);
        crate.addComponent<Vandal>([&] { c.act(crate); });
        // Some bad values, such as the flat scale, may last through all 20 steps, and they must
        // still be reported only once.
        for (int i = 0; i < 20; ++i) engine.step(kStep);
        // This check ends the test when it fails, so front() below is never called on an empty
        // list.
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.back());
        EXPECT_THAT(lines.front(), HasSubstr(c.message));
        EXPECT_LT(witness.transform().position().y, 2.5f);  // still falling
        EXPECT_TRUE(isFinite(crate.transform().position()));
    }
}

TEST_F(BadInputTest, ABodyGivenAPoseThatIsNotFiniteStaysWhereItWas) {
    Entity& box = crate("Crate", {2, 50, 0});
    // Without gravity nothing else moves the box, so its final position can be compared exactly.
    box.getComponent<RigidBody>()->setUseGravity(false);
    run(1);
    // One bad axis is enough to refuse the whole pose; the entity itself is put back to its last
    // good position.
    box.transform().setPosition({2, INFINITY, 0});
    run(5);
    EXPECT_EQ(box.transform().position(), (Vec3{2, 50, 0}));
    EXPECT_THAT(errors, ElementsAre(HasSubstr("it stays at [2, 50, 0]")));
}

TEST_F(BadInputTest, AStaticColliderMadeWithAPoseThatIsNotFiniteWaitsForOne) {
    Entity& wall = engine.createEntity("Wall");
    // The pose is bad from the start, so unlike the box above there is no earlier one to fall back
    // on, and the wall is left out.
    wall.transform().setPosition({NAN, 0, 0});
    addBox(wall, {1, 1, 1});
    run(5);
    EXPECT_THAT(errors, ElementsAre("Collider on 'Wall': the entity's pose is not finite numbers (position [nan, 0, 0], "
                                    "rotation [0, 0, 0, 1]); it is left out of physics until it has one"));
    // A finite pose is all it takes: the collider joins the world without being made again, and
    // the ray straight down from y = 5 meets it.
    wall.transform().setPosition({0, 0, 0});
    run(1);
    EXPECT_TRUE(world.raycast({0, 5, 0}, {0, -1, 0}, 10));
}

}  // namespace
