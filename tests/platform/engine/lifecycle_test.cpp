// The order in which scripts hear their hooks: within a frame, on creation and activation, across a
// scene load, and on destruction.
#include <gmock/gmock.h>

#include "engine_fixture.h"
#include "recorder.h"

using ::testing::ElementsAre;
using engine::Entity;
using engine::Scene;

namespace {

class Lifecycle : public EngineFixture {};

// A whole physics step fits into the first frame, but the script hears none until onStart has run.
// From the second frame on, physics comes ahead of the update.
TEST_F(Lifecycle, FirstFrameRunsStartBeforeUpdateAndPhaseOrderIsFixed) {
    Entity& e = engine.createEntity("A");
    e.addComponent<Recorder>(journal, "A");
    // Outside a scene build, both hooks run inside addComponent, before any frame.
    EXPECT_THAT(journal.lines, ElementsAre("A.create", "A.enable"));
    journal.clear();

    engine.step(0.02);
    EXPECT_THAT(journal.lines, ElementsAre("A.start", "A.update", "A.late", "A.gui"))
        << "physics steps begin once the script has started";
    journal.clear();
    engine.step(0.02);
    EXPECT_THAT(journal.lines, ElementsAre("A.physics", "A.update", "A.late", "A.gui"));
}

// While a scene is being built its creation hooks are held back, so onCreate can look up entities
// that are built later. Afterwards each script gets create and enable together, A before its child
// B.
TEST_F(Lifecycle, SceneBuildRunsCreationHooksAfterTheWholeSceneExists) {
    engine.scenes().add("Level", [&](Scene& scene) {
        Entity& a = scene.createEntity("A");
        a.addComponent<Recorder>(journal, "A");
        journal.add("built A");
        Entity& b = scene.createEntity("B", &a.transform());
        b.addComponent<Recorder>(journal, "B");
        Entity& hidden = scene.createEntity("Hidden");
        hidden.addComponent<Recorder>(journal, "Hidden");
        // The script is already attached, but its hooks are still waiting, so switching the entity
        // off here keeps Hidden out of the journal altogether.
        hidden.setActive(false);
        journal.add("built all");
    });
    engine.scenes().boot("Level");
    EXPECT_THAT(journal.lines, ElementsAre("built A", "built all", "A.create", "A.enable", "B.create", "B.enable"));
}

// The old scene hears the whole frame, down to its gui hooks, and is torn down before the new one
// is built. The keeper gets no disable, destroy or second create.
TEST_F(Lifecycle, SceneLoadTearsDownTheOldSceneAtTheEndOfTheFrameAndKeepsThePersistentOne) {
    engine.scenes().add("One", [&](Scene& scene) {
        scene.createEntity("Old").addComponent<Recorder>(journal, "Old");
        Entity& keeper = scene.createEntity("Keeper");
        keeper.addComponent<Recorder>(journal, "Keeper");
        engine.dontDestroyOnLoad(keeper);
    });
    engine.scenes().add("Two", [&](Scene& scene) { scene.createEntity("New").addComponent<Recorder>(journal, "New"); });
    engine.scenes().boot("One");
    // Uses up the start hooks, so that the frame looked at below holds only the regular ones.
    frames(1);
    journal.clear();

    engine.loadScene("Two");
    EXPECT_EQ(engine.activeScene().name(), "One") << "a load takes effect after the current frame";
    engine.step(0.001);  // too short for a physics step
    EXPECT_THAT(journal.lines, ElementsAre("Old.update", "Keeper.update", "Old.late", "Keeper.late", "Old.gui",
                                           "Keeper.gui", "Old.disable", "Old.destroy", "New.create", "New.enable"));
    EXPECT_EQ(engine.activeScene().name(), "Two");
    // The boot counts as the first load.
    EXPECT_EQ(engine.scenes().sceneLoads(), 2);
    journal.clear();
    engine.step(0.001);
    // New was created at the end of the last frame, so its start falls in this one.
    EXPECT_THAT(linesOf(journal, "New."), ElementsAre("New.start", "New.update", "New.late", "New.gui"));
    EXPECT_THAT(linesOf(journal, "Keeper."), ElementsAre("Keeper.update", "Keeper.late", "Keeper.gui"));
}

// activeSelf is the entity's own switch, and activeInHierarchy also depends on its parents.
// Switching off the parent changes only the second for the child, whose script is still disabled
// and enabled again.
TEST_F(Lifecycle, DeactivationReachesChildrenAndReactivationDoesNotStartAgain) {
    Entity& parent = engine.createEntity("P");
    Entity& child = engine.createEntity("C", &parent.transform());
    child.addComponent<Recorder>(journal, "C");
    frames(1);
    journal.clear();

    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    frames(1);
    parent.setActive(true);
    frames(1);
    EXPECT_THAT(linesOf(journal, "C."), ElementsAre("C.disable", "C.enable", "C.physics", "C.update", "C.late", "C.gui"));
}

TEST_F(Lifecycle, AScriptOnAnInactiveEntityIsCreatedOnlyWhenFirstActivated) {
    Entity& e = engine.createEntity("E");
    e.setActive(false);
    e.addComponent<Recorder>(journal, "E");
    frames(2);
    EXPECT_TRUE(journal.lines.empty());
    // The hooks held back since addComponent run inside this call, without waiting for a frame.
    e.setActive(true);
    EXPECT_THAT(journal.lines, ElementsAre("E.create", "E.enable"));
}

TEST_F(Lifecycle, ADisabledScriptIsCreatedButNotEnabledOrTicked) {
    engine.scenes().add("S", [&](Scene& scene) {
        // Has to happen inside a scene build. Elsewhere addComponent would have run the enable
        // hook before setEnabled could be called.
        scene.createEntity("E").addComponent<Recorder>(journal, "E").setEnabled(false);
    });
    engine.scenes().boot("S");
    frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("E.create"));
}

// The newcomer is created and enabled in the middle of the frame, but it joins none of that
// frame's remaining phases, not even the late update.
TEST_F(Lifecycle, AnEntityCreatedDuringUpdateStartsInTheNextFrame) {
    struct Spawner : engine::SceneScript {
        Journal* journal = nullptr;
        bool spawned = false;
        void onUpdate() override {
            // Without this, each further update would create another entity and add its lines to
            // the journal.
            if (spawned) return;
            spawned = true;
            engine().createEntity("Late").addComponent<Recorder>(*journal, "Late");
        }
    };
    // The pointer is set only after addComponent has returned, which is early enough because it is
    // first used in onUpdate.
    engine.createEntity("S").addComponent<Spawner>().journal = &journal;
    engine.step(0.001);
    EXPECT_THAT(journal.lines, ElementsAre("Late.create", "Late.enable"));
    journal.clear();
    engine.step(0.001);
    EXPECT_THAT(journal.lines, ElementsAre("Late.start", "Late.update", "Late.late", "Late.gui"));
}

// Both ways end in disable and then destroy. The deferred entity still hears the rest of its last
// frame first, while destroyNow runs both hooks before it returns.
TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameUnlessAtOnce) {
    Entity& deferred = engine.createEntity("Deferred");
    deferred.addComponent<Recorder>(journal, "D");
    Entity& now = engine.createEntity("Now");
    now.addComponent<Recorder>(journal, "N");
    // A Ref turns false once its target is destroyed, so it can be tested afterwards, when the
    // plain references above no longer may be used.
    engine::Ref<Entity> deferredRef(deferred), nowRef(now);
    frames(1);
    journal.clear();

    engine.destroy(deferred);
    EXPECT_TRUE(deferredRef) << "a deferred destroy leaves the entity usable until the frame ends";
    engine.destroyNow(now);
    EXPECT_FALSE(nowRef);
    EXPECT_THAT(journal.lines, ElementsAre("N.disable", "N.destroy"));
    journal.clear();

    engine.step(0.001);
    EXPECT_FALSE(deferredRef);
    EXPECT_THAT(journal.lines, ElementsAre("D.update", "D.late", "D.gui", "D.disable", "D.destroy"));
    EXPECT_EQ(engine.activeScene().entityCount(), 0u);
}

TEST_F(Lifecycle, DestroyingAParentDestroysItsChildrenAndEmptiesEveryReference) {
    Entity& parent = engine.createEntity("P");
    Entity& child = engine.createEntity("C", &parent.transform());
    Recorder& script = child.addComponent<Recorder>(journal, "C");
    engine::Ref<Recorder> scriptRef(script);
    engine::Ref<engine::Transform> childTransform(child.transform());
    engine.destroyNow(parent);
    EXPECT_FALSE(scriptRef);
    EXPECT_FALSE(childTransform);
    // Using an emptied reference throws instead of reaching into a destroyed script.
    EXPECT_THROW(scriptRef->Ping(), engine::EngineError);
    EXPECT_TRUE(engine.activeScene().roots().empty());
}

// Each delivery goes to its first argument and describes the second: the call for (a, b) is heard
// by A and names B. The one for (b, a) leaves no line, as B's script is disabled.
TEST_F(Lifecycle, TriggersCollisionsAndPauseReachEnabledScriptsOnly) {
    Entity& a = engine.createEntity("A");
    a.addComponent<Recorder>(journal, "A");
    Entity& b = engine.createEntity("B");
    b.setTag("PlayerCar");
    // B has already heard create and enable by now, which is why the journal is cleared
    // afterwards.
    b.addComponent<Recorder>(journal, "B").setEnabled(false);
    journal.clear();

    engine.deliverTrigger(a, b, true);
    engine.deliverTrigger(b, a, true);
    engine.deliverCollision(a, b);
    engine.deliverTrigger(a, b, false);
    engine.setAppPaused(true);
    // Pausing twice gives one line, since only a change of state is passed on.
    engine.setAppPaused(true);
    engine.setAppPaused(false);
    EXPECT_THAT(journal.lines, ElementsAre("A.trigger-enter B", "A.collision PlayerCar", "A.trigger-exit B", "A.pause",
                                           "A.resume"));
}

TEST_F(Lifecycle, TheRunEndingDestroysEveryScript) {
    // Declared outside the block because the recorders still write to it while the engine is being
    // destroyed.
    Journal outlived;
    {
        engine::Engine other;
        other.createEntity("E").addComponent<Recorder>(outlived, "E");
        Entity& kept = other.createEntity("K");
        kept.addComponent<Recorder>(outlived, "K");
        other.dontDestroyOnLoad(kept);
    }
    EXPECT_THAT(linesOf(outlived, "E."), ElementsAre("E.create", "E.enable", "E.disable", "E.destroy"));
    EXPECT_THAT(linesOf(outlived, "K."), ElementsAre("K.create", "K.enable", "K.disable", "K.destroy"));
}

}  // namespace

namespace {

// onCreate uses journal, which can be set only after addComponent returns. The script therefore
// works only where creation hooks are held back, as they are inside instantiate.
struct PoseReporter : engine::SceneScript {
    Journal* journal = nullptr;
    void onCreate() override { journal->add("create at z " + std::to_string(static_cast<int>(transform().position().z))); }
};

// instantiate builds the whole copy, places it, and only then runs the hooks. That is why onCreate
// already sees z 7 and why "built" comes first in the journal.
TEST_F(Lifecycle, AnInstantiatedCopyHearsItsHooksOnceWholeAndPlaced) {
    engine::EntityTemplate crate{"Crate", [&](Entity& root) {
                                     root.addComponent<PoseReporter>().journal = &journal;
                                     engine.createEntity("Lid", &root.transform()).addComponent<Recorder>(journal, "Lid");
                                     journal.add("built");
                                 }};
    Entity& copy = engine.instantiate(crate, engine::Vec3{0, 0, 7}, engine::Quat::identity());
    EXPECT_THAT(journal.lines, ElementsAre("built", "create at z 7", "Lid.create", "Lid.enable"));
    EXPECT_EQ(copy.transform().find("Lid")->entity().name(), "Lid");

    journal.clear();
    engine::EntityTemplate broken{"Broken", [&](Entity& root) {
                                      root.addComponent<Recorder>(journal, "Half");
                                      throw engine::EngineError("bad template");
                                  }};
    // The builder's exception reaches the caller, but only after the hooks of the half-built copy
    // have run, so the copy is not left without them.
    EXPECT_THROW(engine.instantiate(broken), engine::EngineError);
    EXPECT_THAT(journal.lines, ElementsAre("Half.create", "Half.enable")) << "what was built before the error is brought up";
}

}  // namespace
