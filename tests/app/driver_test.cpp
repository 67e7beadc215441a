// The automation driver in-process: fields and operations through the inspector, frames and waits, the
// game log, clicks and keys, and the quit event.
#include <gmock/gmock.h>

#include <sstream>

#include "app/driver/driver.h"
#include "app/program/game_app.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "support/temp_dir.h"

using nlohmann::json;
using ::testing::HasSubstr;

namespace {

// Drives a headless game through the driver's JSON text protocol and compares the replies with a
// script planted in the scene. The fixture registers and boots that scene, then keeps a pointer to
// its `Probe`, so a test can send a command as text and look at the object itself to see what
// changed. Commands that should work and commands that should be refused go through separate
// helpers, and many tests end by checking that the refused ones left the state alone. The save
// error test builds its own app, because it needs a preferences file that runs out of room.
class Probe : public engine::SceneScript {
public:
    // Shared by all probes in the process and not reset between tests, so a test compares with its
    // present value, not with 1.
    static inline int created = 0;
    int count = 0;
    std::vector<int> laps{1, 2};
    int updates = 0;

    void Add(int n) { count += n; }
    int Twice() const { return count * 2; }
    void Fail() { throw engine::EngineError("the probe broke"); }
    void Quit() { engine().requestQuit(); }

    void onCreate() override { ++created; }
    void onUpdate() override {
        // Logs once, on the tenth update. With frames of 0.1 s that is at 1.0 s, which the `until`
        // test relies on.
        if (++updates == 10) log().info("lap ten");
    }
    // Refusals list the names in the order they are registered here, read-only ones included, and
    // the tests expect that order word for word.
    void describe(engine::Inspector& in) override {
        in.field("created", created);
        in.field("count", count);
        in.field("laps", laps);
        in.readOnly("updates", updates);
        in.op("Add", &Probe::Add);
        in.op("Twice", &Probe::Twice);
        in.op("Fail", &Probe::Fail);
        in.op("Quit", &Probe::Quit);
    }
};

// The button becomes a child of the probe's entity, which gives it a path such as "Canvas/Go". Its
// click runs "Add" with 1 by the name registered in `describe`, so each click that gets through
// raises `count` by one.
void addButton(Probe& probe, const char* name, const char* key, bool active) {
    engine::Entity& button = probe.entity().scene().createEntity(name, &probe.transform());
    button.addComponent<engine::Button>(key).onClick.add(&probe, "Add", json::array({1}));
    button.setActive(active);
}

app::LaunchOptions driverOptions(bool keepLog = false) {
    app::LaunchOptions options;
    options.drive = options.headless = true;
    options.keepLog = keepLog;
    return options;
}

class DriverTest : public ::testing::Test {
protected:
    // The scene must be added before it is booted by name, and the probe can be looked up only
    // after the boot has built it.
    explicit DriverTest(bool keepLog = false) : app(driverOptions(keepLog)) {
        app.engine().scenes().add("Probe", [](engine::Scene& scene) {
            engine::Entity& canvas = scene.createEntity("Canvas");
            canvas.addComponent<engine::Canvas>();
            Probe& probe = canvas.addComponent<Probe>();
            addButton(probe, "Go", "Space", true);
            addButton(probe, "Hidden", "", false);
        });
        app.engine().scenes().boot("Probe");
        probe = app.engine().findObjectOfType<Probe>();
    }

    json send(const json& command) { return json::parse(driver.respond(command.dump())); }
    json sendOk(const json& command) {
        json reply = send(command);
        EXPECT_EQ(reply["ok"], true) << command.dump() << " -> " << reply.dump();
        return reply;
    }
    // A reply without an "error" text falls back to an empty one and fails the match instead of
    // throwing. The match is on a part of the message, so tests name just the words that matter.
    void expectRefused(const json& command, const std::string& mentions) {
        json reply = send(command);
        EXPECT_EQ(reply["ok"], false) << command.dump();
        EXPECT_THAT(reply.value("error", ""), HasSubstr(mentions)) << command.dump();
    }

    // The app stands before the driver because members are built in order of declaration and the
    // driver is built from the app.
    app::GameApp app;
    app::Driver driver{app};
    Probe* probe = nullptr;
};

TEST_F(DriverTest, CallRunsTheOperationAsAButtonWouldAndLogsItsFaults) {
    // `Add` returns nothing, so its value is null. It takes the count from 0 to 2, and `Twice`
    // then answers 4.
    EXPECT_EQ(sendOk({{"cmd", "call"}, {"script", "Probe"}, {"op", "Add"}, {"args", {2}}})["value"], nullptr);
    EXPECT_EQ(sendOk({{"cmd", "call"}, {"script", "Probe"}, {"op", "Twice"}, {"entity", "Canvas"}})["value"], 4);

    // A fault inside the operation is no refusal: the reply is still ok, and the exception becomes
    // one error line in the log.
    sendOk({{"cmd", "call"}, {"script", "Probe"}, {"op", "Fail"}});
    json lines = sendOk({{"cmd", "log"}})["lines"];
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["level"], "error");
    EXPECT_THAT(lines[0]["text"].get<std::string>(), HasSubstr("Fail on 'Canvas' failed: the probe broke"));

    expectRefused({{"cmd", "call"}, {"script", "Probe"}, {"op", "Add"}, {"args", {"two"}}}, "argument 1");
    expectRefused({{"cmd", "call"}, {"script", "Probe"}, {"op", "Add"}}, "takes 1 argument(s), got 0");
    expectRefused({{"cmd", "call"}, {"script", "Probe"}, {"op", "Add"}, {"args", 2}}, "must be a list");
    expectRefused({{"cmd", "call"}, {"script", "Probe"}, {"op", "Nope"}}, "operations: Add, Twice, Fail, Quit");
    // The entity exists but carries no probe, so naming it must not fall back to the one on the
    // canvas.
    expectRefused({{"cmd", "call"}, {"script", "Probe"}, {"op", "Add"}, {"args", {1}}, {"entity", "Canvas/Go"}},
                  "it has no Probe");
    EXPECT_EQ(probe->count, 2) << "refused calls change nothing";
}

TEST_F(DriverTest, FieldsReadAndWriteStaticsIncludedAndBadValuesChangeNothing) {
    EXPECT_EQ(sendOk({{"cmd", "get"}, {"script", "Probe"}, {"field", "created"}})["value"], Probe::created);
    // A successful `set` answers with the value now stored.
    EXPECT_EQ(sendOk({{"cmd", "set"}, {"script", "Probe"}, {"field", "laps"}, {"value", {3}}})["value"], json({3}));

    // The first item is good and the second is not. The whole list is refused, so `laps` stays {3}
    // rather than becoming half written.
    expectRefused({{"cmd", "set"}, {"script", "Probe"}, {"field", "laps"}, {"value", {4, "x"}}}, "item 1");
    // 3e9 is a valid number but lies above 2147483647, the largest 32-bit int.
    expectRefused({{"cmd", "set"}, {"script", "Probe"}, {"field", "count"}, {"value", 3e9}}, "out of range");
    expectRefused({{"cmd", "set"}, {"script", "Probe"}, {"field", "updates"}, {"value", 1}}, "read-only");
    expectRefused({{"cmd", "set"}, {"script", "Probe"}, {"field", "count"}}, "missing field 'value'");
    expectRefused({{"cmd", "get"}, {"script", "Probe"}, {"field", "nope"}}, "fields: created, count, laps, updates");
    expectRefused({{"cmd", "get"}, {"script", "Nobody"}, {"field", "count"}}, "no Nobody in the loaded scenes");
    EXPECT_EQ(probe->laps, std::vector<int>{3});
    EXPECT_EQ(probe->count, 0);
}

TEST_F(DriverTest, AdvanceRunsWholeFramesCoveringTheSeconds) {
    struct Case {
        double seconds, dt;
        long long frames;
    };
    long long frame = 0;
    // A part of a frame counts as a whole one: 0.01 s at 1/60 needs 0.6 frames and runs 1, and 1 s
    // at 0.3 needs 3.33 and runs 4. The reply gives the clock's running total, so the expected
    // values add up: 60, 66, 67, 67, 71, 161.
    for (Case c : {Case{1, 1.0 / 60, 60}, Case{0.1, 1.0 / 60, 6}, Case{0.01, 1.0 / 60, 1}, Case{0, 0.5, 0},
                   Case{1, 0.3, 4}, Case{3, 1.0 / 30, 90}}) {
        frame += c.frames;
        EXPECT_EQ(sendOk({{"cmd", "advance"}, {"seconds", c.seconds}, {"dt", c.dt}})["frame"], frame)
            << c.seconds << " s at " << c.dt;
    }
    expectRefused({{"cmd", "advance"}, {"seconds", 1e6}, {"dt", 1e-3}}, "needs 1000000000.0 frames at dt 0.001; at most 1000000");
    // The smallest double as dt: the frame count overflows to infinity.
    const std::string tooMany = "needs more than 1.7976931348623157e+308 frames at dt 5e-324; at most 1000000";
    expectRefused({{"cmd", "advance"}, {"seconds", 1}, {"dt", 5e-324}}, tooMany);
    expectRefused({{"cmd", "until"}, {"scene", "Nowhere"}, {"max_seconds", 1}, {"dt", 5e-324}}, tooMany);
    // `advance` needs a dt above 0, since no number of frames without length would cover a second.
    expectRefused({{"cmd", "advance"}, {"seconds", 1}, {"dt", 0}}, "above 0");
    expectRefused({{"cmd", "frames"}, {"n", 1}, {"dt", 1.5}}, "'dt' must be a number from 0 to 1");
    EXPECT_EQ(app.engine().clock().frame(), frame) << "refused commands run no frame";
}

TEST_F(DriverTest, UntilWaitsForTheLogAndGivesUpAfterMaxSeconds) {
    json met = sendOk({{"cmd", "until"}, {"log", "lap ten"}, {"max_seconds", 1}, {"dt", 0.1}});
    EXPECT_EQ(met["met"], true);
    EXPECT_DOUBLE_EQ(met["elapsed"].get<double>(), 1.0);  // the tenth frame, exactly at the limit

    // Without "since" the search takes in lines logged earlier, so the condition is met before a
    // frame runs.
    json already = sendOk({{"cmd", "until"}, {"log", "lap ten"}, {"max_seconds", 1}});
    EXPECT_EQ(already["met"], true);
    EXPECT_EQ(already["elapsed"], 0.0);

    // "next" marks the place after the lines read so far. Passed as "since" it leaves out the old
    // "lap ten", and the probe logs no second one, so the wait runs its full 0.5 s.
    auto next = sendOk({{"cmd", "log"}})["next"].get<long long>();
    json missed = sendOk({{"cmd", "until"}, {"log", "lap ten"}, {"since", next}, {"max_seconds", 0.5}, {"dt", 0.1}});
    EXPECT_EQ(missed["met"], false);
    EXPECT_NEAR(missed["elapsed"].get<double>(), 0.5, 1e-9);

    expectRefused({{"cmd", "until"}, {"scene", "Probe"}, {"log", "x"}, {"max_seconds", 1}}, "exactly one of");
    expectRefused({{"cmd", "until"}, {"scene", "Probe"}, {"since", 1}, {"max_seconds", 1}}, "goes with 'log' only");
    expectRefused({{"cmd", "until"}, {"scene", "Probe"}}, "missing field 'max_seconds'");
}

TEST_F(DriverTest, ClicksAndKeysReachOnlyActiveInteractableButtons) {
    // A click on an inactive button is carried out and answers false, while a path that leads
    // nowhere is refused, as at the end of this test.
    EXPECT_EQ(sendOk({{"cmd", "click"}, {"path", "Canvas/Go"}})["clicked"], true);
    EXPECT_EQ(sendOk({{"cmd", "click"}, {"path", "Canvas/Hidden"}})["clicked"], false);
    EXPECT_EQ(probe->count, 1);

    // The key command only queues the press. The next frame brings the key down and runs the
    // button, taking the count from 1 to 2, and the frame after that finds it released.
    sendOk({{"cmd", "key"}, {"key", "Space"}});
    EXPECT_EQ(probe->count, 1) << "the key goes down in the next frame";
    sendOk({{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(probe->count, 2);
    EXPECT_TRUE(app.engine().input().keyDown("Space"));
    sendOk({{"cmd", "frames"}, {"n", 1}});
    EXPECT_FALSE(app.engine().input().key("Space"));

    expectRefused({{"cmd", "click"}, {"path", "Canvas/Nowhere"}}, "nothing at 'Canvas/Nowhere'");
}

TEST_F(DriverTest, ErrorsQuoteANameWithANulInItWhole) {
    // The length is given because a string made from the literal alone would end at the NUL. The 9
    // characters are 4, the NUL and 4.
    const std::string name("Main\0Menu", 9);
    expectRefused({{"cmd", "load"}, {"scene", name}}, "there is no 'Main\\u0000Menu' (scenes: Probe)");
    expectRefused({{"cmd", "click"}, {"path", name}}, "nothing at 'Main\\u0000Menu'");
    expectRefused({{"cmd", "get"}, {"script", name}, {"field", "count"}}, "there is no Main\\u0000Menu in the loaded scenes");
    expectRefused({{"cmd", "get"}, {"script", "Probe"}, {"field", name}}, "no field 'Main\\u0000Menu'");
    expectRefused({{"cmd", name}}, "unknown command 'Main\\u0000Menu'");
}

TEST_F(DriverTest, DeeplyNestedInputIsRefusedBeforeItIsBuilt) {
    // The brackets are balanced, so the text is well-formed JSON and its depth is the one reason
    // to refuse it. The `state` command afterwards shows that the driver still answers.
    std::string deep(10000, '[');
    EXPECT_THAT(driver.respond(deep + std::string(10000, ']')), HasSubstr("nested deeper than"));
    EXPECT_EQ(sendOk({{"cmd", "state"}})["scene"], "Probe");
}

TEST_F(DriverTest, WhenTheGameQuitsTheReplyComesFirstThenTheEventAndReadingStops) {
    // The second command is already waiting in the input, yet the expected output holds no reply
    // to it.
    std::istringstream in(R"({"cmd":"call","script":"Probe","op":"Quit"})" "\n" R"({"cmd":"state"})" "\n");
    std::ostringstream out;
    EXPECT_EQ(driver.run(in, out), 0);
    EXPECT_EQ(out.str(), "{\"ok\":true,\"value\":null}\n{\"event\":\"quit\"}\n");
}

class DriverLogSwitch : public DriverTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter has to reach the base constructor, because the app takes its options when it
    // is built.
    DriverLogSwitch() : DriverTest(GetParam()) {}
};

TEST_P(DriverLogSwitch, PlainLinesAfterTheGameSwitchesTheLogOffAreKeptOnlyWithKeepLogAndFaultsAlways) {
    app.engine().log().info("before");
    app.engine().log().setEnabled(false);
    app.engine().log().info("after");
    app.engine().log().warning("warned");
    app.engine().log().error("failed");
    json lines = sendOk({{"cmd", "log"}})["lines"];
    std::vector<std::string> texts;
    for (const json& line : lines) texts.push_back(line["text"]);
    // Without `keepLog` the list is before, warned, failed; with it, "after" comes second.
    std::vector<std::string> expected{"before"};
    if (GetParam()) expected.push_back("after");
    expected.insert(expected.end(), {"warned", "failed"});
    EXPECT_EQ(texts, expected);
    // Keeping the lines does not turn the log back on: the switch still reads as the game left it.
    EXPECT_EQ(sendOk({{"cmd", "state"}})["logEnabled"], false);
}

INSTANTIATE_TEST_SUITE_P(KeepLog, DriverLogSwitch, ::testing::Bool());

}  // namespace

TEST(DriverSaveErrorTest, EveryReplyCarriesTheStoresSaveErrorUntilAChangeLands) {
    // Declared before the app, so the directory outlives the app that keeps a file in it.
    TempDir dir;
    app::LaunchOptions options = driverOptions();
    options.prefsFile = dir / "prefs.sqlite3";
    options.prefsMaxPages = 1;  // no room to grow, as on a full disk
    app::GameApp app(options);
    app.engine().scenes().add("Empty", [](engine::Scene&) {});
    app.engine().scenes().boot("Empty");
    app::Driver driver(app);
    auto send = [&driver](const json& command) { return json::parse(driver.respond(command.dump())); };
    const json frame{{"cmd", "frames"}, {"n", 1}};
    EXPECT_FALSE(send(frame).contains("saveError"));

    // As game code saves, between two commands: the command that follows is what a program hears.
    app.prefs().setString("Progress", std::string(100000, 'p'));
    // The good command and the unknown one must both carry the error, since it belongs to the
    // store and not to the command.
    for (const json& command : {frame, json{{"cmd", "nope"}}}) {
        EXPECT_EQ(send(command)["saveError"], "disk full") << command.dump();
    }
    // The value is set in the running game, but the reply is not ok because the file did not take
    // it.
    json set = send({{"cmd", "prefs.set"}, {"key", "Coins"}, {"int", 5}});
    EXPECT_EQ(set["ok"], false);
    EXPECT_THAT(set["error"].get<std::string>(),
                HasSubstr("\"Coins\" is set, but not every change reached the preferences file (disk full)"));

    // Lifts the page limit on the open database, so the next change finds room. The cast is to a
    // reference and throws if the store is of another kind.
    dynamic_cast<engine::SqlitePrefsStore&>(app.prefs()).database().exec("PRAGMA max_page_count=1000000");
    json landed = send({{"cmd", "prefs.set"}, {"key", "Coins"}, {"int", 6}});
    EXPECT_EQ(landed["ok"], true);
    EXPECT_FALSE(landed.contains("saveError")) << landed.dump();
}
