// An error inside one operation ends that operation with one error line and the game goes on.
#include <gmock/gmock.h>

#include "engine_fixture.h"
#include "platform/engine/inspector.h"
#include "platform/engine/scene_list.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Puts scripts that fail on purpose into an engine and checks how far each failure spreads.
// Careless can fail in its update, in a delayed call and in a routine, and notes a step before
// each failing line, so the list of steps shows where each operation stopped. The captured error
// lines show the order of the failures and the script and entity they name.
class Careless : public engine::SceneScript {
public:
    engine::Ref<engine::Entity> target;  // left empty in the scene
    // Three values, so the valid indexes are 0 to 2 and Late's read of index 3 fails.
    engine::SceneList<int> levels{1, 2, 3};
    std::vector<std::string> steps;

    void onUpdate() override {
        steps.push_back("update before");
        target->setActive(false);
        steps.push_back("update after");
    }
    void Late() {
        steps.push_back("call before");
        steps.push_back("level " + std::to_string(levels[3]));
    }
    // Fails only after it has been resumed, so the fault arises in a later part of the routine and
    // not in the code that started it.
    engine::Routine Walk() {
        steps.push_back("routine step 1");
        co_await engine::nextFrame();
        target->setName("x");
        steps.push_back("routine step 3");
    }
    void describe(engine::Inspector& in) override { in.op("Late", &Careless::Late); }
};

class Faults : public EngineFixture {};

TEST_F(Faults, AMissingReferenceEndsOnlyThatOperationWithOneErrorLine) {
    Careless& careless = engine.createEntity("Careless").addComponent<Careless>();
    // A delay of 0 does not run the call on the spot: its step is noted after the first update.
    careless.invoke(&Careless::Late, 0);
    careless.startRoutine("Walk", careless.Walk());
    engine.step(0.01);
    engine.step(0.01);

    // The first frame runs the update, the delayed call and the resumed routine, and each fails by
    // itself. The second frame updates the script again, so a fault does not switch it off. No
    // step that follows a failing line appears.
    EXPECT_THAT(careless.steps, ElementsAre("routine step 1", "update before", "call before", "update before"));
    auto lines = errors();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[0], HasSubstr("Careless.onUpdate on 'Careless' failed: reference to Entity is empty"));
    EXPECT_THAT(lines[1], HasSubstr("Careless.Late on 'Careless' failed: index 3 is outside a list of 3 int"));
    EXPECT_THAT(lines[2], HasSubstr("Careless.Walk on 'Careless' failed: reference to Entity is empty"));
    EXPECT_THAT(lines[3], HasSubstr("Careless.onUpdate"));
    // The failed routine is removed, not left waiting to be resumed.
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(Faults, OtherScriptsInTheSameFrameStillRun) {
    struct Steady : engine::SceneScript {
        int updates = 0;
        void onUpdate() override { ++updates; }
    };
    engine.createEntity("Careless").addComponent<Careless>();
    Steady& steady = engine.createEntity("Steady").addComponent<Steady>();
    frames(3);
    EXPECT_EQ(steady.updates, 3);
}

TEST_F(Faults, AFaultInCreationStillEnablesTheScript) {
    struct Fragile : engine::SceneScript {
        engine::Ref<engine::Entity> missing;
        bool enabledHeard = false;
        void onCreate() override { missing->name(); }
        void onEnable() override { enabledHeard = true; }
    };
    Fragile& fragile = engine.createEntity("F").addComponent<Fragile>();
    // Checked without stepping a frame: the fault in onCreate stays inside addComponent, which
    // goes on to call onEnable and returns the script.
    EXPECT_TRUE(fragile.enabledHeard);
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("Fragile.onCreate on 'F' failed")));
}

}  // namespace
