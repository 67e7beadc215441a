/*
 * Fires widget events at operations a MenuScript exposes by name and compares the script's
 * recorded calls with the expected list. The fixture's button() binds Choose with the button's
 * name first, so that handler runs ahead of whatever a test adds. Faults inside a handler are read
 * from the fixture's errors list, while mistakes in a binding surface as an EngineError thrown by
 * add().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

using engine::json;
using testing::AllOf;
using testing::HasSubstr;

class HandlerTest : public UiFixture {};

TEST_F(HandlerTest, BoundArgumentsOrTheEventsValueReachTheOperation) {
    engine::Button& restart = button("Restart");
    restart.onClick.add(script, "RestartBtnClicked");
    auto& music = element("Music", {}, {10, 10}).addComponent<engine::Toggle>();
    music.onValueChanged.add(script, "SetMusic");                              // gets the new state
    music.onValueChanged.add(script, "Choose", json::array({"Forest"}));       // bound args win
    music.onValueChanged.add(script, "RestartBtnClicked");                     // may ignore the value
    auto& volume = element("Volume", {}, {10, 10}).addComponent<engine::Slider>();
    volume.onValueChanged.add(script, "SetVolume");

    restart.press();
    // A toggle built without arguments starts off, so this press reports true.
    music.press();
    // 0.5 is exact in binary, so the recorded float equals the parsed number; 0.1 would not
    // compare equal.
    volume.setValue(0.5f);
    EXPECT_EQ(script.calls, json::parse(R"([["Choose", "Restart"], ["RestartBtnClicked"],
        ["SetMusic", true], ["Choose", "Forest"], ["RestartBtnClicked"], ["SetVolume", 0.5]])"));
    // Index 1, because button() put its own Choose handler at index 0.
    EXPECT_EQ(restart.onClick.handlers()[1].name(), "MenuScript.RestartBtnClicked");
}

TEST_F(HandlerTest, AFaultEndsOnlyItsOwnHandlerWithOneErrorLine) {
    engine::Button& quit = button("Quit");  // binds Choose("Quit") first
    quit.onClick.add(script, "Broken");
    quit.onClick.add(script, "Choose", json::array({42}));  // the wrong type fails when called
    quit.onClick.addListener([] { throw std::runtime_error("store closed"); });
    bool lastListenerRan = false;
    quit.onClick.addListener([&] { lastListenerRan = true; });
    quit.onClick.add(script, "RestartBtnClicked");

    quit.press();
    EXPECT_EQ(script.calls, json::parse(R"([["Choose", "Quit"], ["RestartBtnClicked"]])"));
    EXPECT_TRUE(lastListenerRan);
    // Six handlers are bound: Broken, Choose(42) and the first listener fail, the other three run.
    // ASSERT stops the test here if the count is off, before the indexing below.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0], AllOf(HasSubstr("MenuScript.Broken"), HasSubstr("'Menu'")));
    EXPECT_THAT(errors[1], AllOf(HasSubstr("MenuScript.Choose"), HasSubstr("argument 1")));
    EXPECT_THAT(errors[2], AllOf(HasSubstr("Button.onClick listener on 'Canvas/Quit'"), HasSubstr("store closed")));
}

TEST_F(HandlerTest, BindingMistakesAreRefusedWithTheScriptAndOperationNamed) {
    auto& play = button("Play");
    auto& music = element("Music", {}, {10, 10}).addComponent<engine::Toggle>();
    // `what` labels a failure, `bind` makes one faulty binding, and `message` lists fragments that
    // must all occur in the error text.
    struct Case {
        std::string what;
        std::function<void()> bind;
        std::vector<std::string> message;
    };
    const std::vector<Case> cases{
        {"unknown operation", [&] { play.onClick.add(script, "RestartBtnClicekd"); },
         {"MenuScript.RestartBtnClicekd", "no operation 'RestartBtnClicekd'", "'Menu'"}},
        {"too few arguments", [&] { play.onClick.add(script, "Choose"); },
         {"MenuScript.Choose", "takes 1 argument(s), but 0 were bound"}},
        {"too many arguments", [&] { play.onClick.add(script, "RestartBtnClicked", json::array({1})); },
         {"MenuScript.RestartBtnClicked", "takes 0 argument(s), but 1 were bound"}},
        {"a value where a list belongs", [&] { music.onValueChanged.add(script, "Choose", "Forest"); },
         {"MenuScript.Choose", "must be a list"}},
        {"no target", [&] { play.onClick.add(nullptr, "Choose", json::array({"x"})); },
         {"'Choose'", "target script is empty"}},
    };
    for (const auto& c : cases) {
        try {
            c.bind();
            // Reached only when bind() returned normally; an exception of another type would leave
            // the loop and fail the test.
            ADD_FAILURE() << c.what << " was bound";
        } catch (const engine::EngineError& e) {
            for (const auto& part : c.message) EXPECT_THAT(e.what(), HasSubstr(part)) << c.what;
        }
    }
    // The one handler left is Choose("Play"), bound by button() itself.
    EXPECT_EQ(play.onClick.handlers().size(), 1u) << "a refused handler is not kept";
}
