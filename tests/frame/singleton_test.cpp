// The order of the checks in the two singleton bases.
#include <gmock/gmock.h>

#include "frame/persistent_singleton.h"
#include "frame/singleton.h"
#include "platform/engine/entity_paths.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Exercises two ways of keeping a single component per type, on a bare engine with two small
// scenes. The persistent base answers with a reference, creates what is missing and removes later
// copies without a word. The strict base answers with a pointer, logs what it creates, reports
// twins and can answer null. Every log line is collected with its level in front, so silence can
// be checked as exactly as a message.
struct Rewards : game::PersistentSingleton<Rewards> {
    // Marks the first copy: a replacement would show 0 here instead of the 3 set by the test.
    int loaded = 0;
};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        engine.log().addSink([this](const engine::LogLine& l) { lines.push_back(std::string(engine::levelName(l.level)) + ": " + l.text); });
        // Each load of "Menu" creates another Rewards, so loading it a second time is what
        // produces the duplicate.
        engine.scenes().add("Menu", [](engine::Scene& s) { s.createEntity("AdsObject").addComponent<Rewards>(); });
        engine.scenes().add("Empty", [](engine::Scene&) {});
    }
    void frame() { engine.step(1.0 / 60); }

    engine::Engine engine;
    std::vector<std::string> lines;
};

TEST_F(SingletonTest, ALaterCopyDestroysItsOwnEntityAndTheFirstStaysInCharge) {
    engine.scenes().boot("Menu");
    Rewards& first = Rewards::Instance();
    first.loaded = 3;
    engine.loadScene("Menu");
    frame();
    frame();
    EXPECT_EQ(&Rewards::Instance(), &first);
    EXPECT_EQ(Rewards::Instance().loaded, 3);
    EXPECT_EQ(engine.countOfType<Rewards>(), 1);
    // The survivor lives in a scene of its own, which is why a scene change does not take it
    // along.
    EXPECT_EQ(first.entity().scene().name(), "DontDestroyOnLoad");
    EXPECT_TRUE(lines.empty()) << "duplicates are removed silently";
}

TEST_F(SingletonTest, TwoCopiesInOneSceneKeepTheFirstCreated) {
    engine.scenes().add("Twice", [](engine::Scene& s) {
        s.createEntity("A").addComponent<Rewards>();
        engine::Entity& b = s.createEntity("B");
        b.addComponent<Rewards>();
        // B is still used after its surplus Rewards was added, so the removal must not happen
        // inside addComponent.
        s.createEntity("BChild", &b.transform());
    });
    engine.scenes().boot("Twice");
    frame();
    EXPECT_EQ(Rewards::Instance().entity().name(), "A");
    EXPECT_EQ(engine::EntityPaths::find(engine, "B"), nullptr);
}

TEST_F(SingletonTest, AskingBeforeAnyExistsCreatesOneUnnamedAndKeepsIt) {
    engine.scenes().boot("Empty");
    Rewards& made = Rewards::Instance();
    EXPECT_EQ(made.entity().name(), "");
    EXPECT_EQ(&Rewards::Instance(), &made);
    engine.loadScene("Empty");
    frame();
    EXPECT_EQ(&Rewards::Instance(), &made);
}

// Each test of the strict base has its own type, so nothing the template keeps per type, such as
// the mark of a destroyed instance, carries over to another test.
struct Lazy : game::Singleton<Lazy> {};
struct Twin : game::Singleton<Twin> {};
struct Mortal : game::Singleton<Mortal> {};
// Asks for itself while it is being created, as a script reaching its own Instance on creation would.
struct Curious : game::Singleton<Curious> {
    Curious* seenOnCreate = nullptr;
    // Runs while the outer Instance() has not yet returned. The base must already know the new
    // copy at this point, or the inner call would set out to create a second one.
    void onCreate() override { seenOnCreate = Instance(); }
};

TEST_F(SingletonTest, TheStrictSingletonCreatesOnDemandAndSaysSo) {
    Lazy* made = Lazy::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->entity().name(), "Lazy (Singleton)");
    EXPECT_EQ(Lazy::Instance(), made);
    EXPECT_THAT(lines, ElementsAre("info: [Singleton] An instance of Lazy is needed in the scene, so "
                                   "'Lazy (Singleton) (Entity)' was created with Staybound."));
}

TEST_F(SingletonTest, TheStrictSingletonAskedForDuringItsOwnCreationAnswersTheCopyBeingMade) {
    Curious* made = Curious::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seenOnCreate, made);
    EXPECT_EQ(Curious::Instance(), made);
    EXPECT_EQ(engine.countOfType<Curious>(), 1);
    EXPECT_THAT(lines, ElementsAre(HasSubstr("info: [Singleton] An instance of Curious is needed in the scene")));
}

TEST_F(SingletonTest, TheStrictSingletonReportsTwinsOnceAndKeepsTheFirstFound) {
    Twin& a = engine.createEntity("A").addComponent<Twin>();
    engine.createEntity("B").addComponent<Twin>();
    EXPECT_EQ(Twin::Instance(), &a);
    // The second call gets the same answer and adds no line; the match below allows exactly one.
    EXPECT_EQ(Twin::Instance(), &a);
    EXPECT_THAT(lines, ElementsAre(HasSubstr("error: [Singleton] Something went really wrong  - there should never be more than 1 singleton!")));
}

TEST_F(SingletonTest, TheStrictSingletonRefusesAfterAnyInstanceWasDestroyed) {
    Mortal& m = engine.createEntity("M").addComponent<Mortal>();
    // Destroys at once, before Instance() was ever called for this type: the destruction alone is
    // enough for the refusal.
    engine.destroyNow(m.entity());
    EXPECT_EQ(Mortal::Instance(), nullptr);
    EXPECT_EQ(Mortal::Instance(), nullptr);
    // Unlike the report about twins, the refusal is logged on every call.
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines.back(), HasSubstr("already destroyed on application quit. Won't create again - returning null."));
}

}  // namespace
