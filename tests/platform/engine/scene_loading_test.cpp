// Loading scenes in the background behind an activation gate.
#include <gmock/gmock.h>

#include "engine_fixture.h"

namespace {

class SceneLoading : public EngineFixture {
protected:
    SceneLoading() {
        // The lambda copies the pointer, not the text. It points to a string literal, which lasts
        // for the whole program, so the builder may run at any later time.
        for (const char* name : {"Loading", "GamePlay"})
            engine.scenes().add(name, [name](engine::Scene& s) { s.createEntity(std::string(name) + "Root"); });
        engine.scenes().boot("Loading");
    }
};

// The gate is closed unless opened. Progress climbs to 0.9 and stays there however many frames
// pass, and reaches 1 only with the switch itself.
TEST_F(SceneLoading, TheNewSceneWaitsAtTheGateUntilActivationIsAllowed) {
    auto load = engine.loadSceneAsync("GamePlay");
    ASSERT_TRUE(load);
    EXPECT_EQ(load->progress(), 0.0f);
    frames(30);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.activeScene().name(), "Loading");

    load->setAllowSceneActivation(true);
    EXPECT_EQ(engine.activeScene().name(), "Loading") << "the switch waits for the end of the frame";
    frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(engine.activeScene().name(), "GamePlay");
    EXPECT_EQ(engine.activeScene().roots().front()->name(), "GamePlayRoot");
}

// The third argument to add is the preparation. Only a background load calls it, once per request,
// and further frames of waiting do not repeat it.
TEST_F(SceneLoading, ABackgroundLoadStartsTheScenesPreparationAtOnceAndADirectLoadDoesNot) {
    int prepared = 0;
    engine.scenes().add("Levels", [](engine::Scene& s) { s.createEntity("LevelsRoot"); }, [&] { ++prepared; });
    engine.loadScene("Levels");
    frames(1);
    EXPECT_EQ(prepared, 0) << "a direct load builds at once, with nothing to start ahead";
    auto load = engine.loadSceneAsync("Levels");
    EXPECT_EQ(prepared, 1) << "the preparation starts with the request, before any frame";
    frames(3);
    EXPECT_EQ(prepared, 1);
}

TEST_F(SceneLoading, AnUnknownSceneIsRefusedWithAnErrorAndNothingChanges) {
    EXPECT_EQ(engine.loadSceneAsync("Nowhere"), nullptr);
    engine.loadScene("Nowhere");
    frames(2);
    EXPECT_EQ(engine.activeScene().name(), "Loading");
    // The one load counted is the fixture's boot.
    EXPECT_EQ(engine.scenes().sceneLoads(), 1);
    // Each also passes on an empty list, so the count below is needed to show that both refusals
    // were logged.
    EXPECT_THAT(errors(), ::testing::Each(::testing::HasSubstr("Scene 'Nowhere' couldn't be loaded")));
    EXPECT_EQ(errors().size(), 2u);
}

// The builder's exception is not passed on to whoever runs the frame. The switch still happens,
// the scene keeps the one entity made before the throw, and the exception's text ends the logged
// line.
TEST_F(SceneLoading, AFailingSceneBuilderLeavesWhatItBuiltAndLogsWhy) {
    engine.scenes().add("Broken", [](engine::Scene& s) {
        s.createEntity("Half");
        throw engine::EngineError("level file is missing");
    });
    engine.loadScene("Broken");
    frames(1);
    EXPECT_EQ(engine.activeScene().name(), "Broken");
    EXPECT_EQ(engine.activeScene().roots().size(), 1u);
    EXPECT_THAT(errors(), ::testing::ElementsAre("Scene 'Broken' was not built completely: level file is missing"));
}

}  // namespace
