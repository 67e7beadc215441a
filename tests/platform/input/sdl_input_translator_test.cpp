// SDL events, built by hand as the window would pump them, reach the engine's input as key names, pad
// inputs and the axes bound to them, and the UI as pointer events, key-bound clicks and the screen size.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/engine/input_names.h"
#include "platform/input/sdl_input_translator.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/ui_fixture.h"

namespace {

using engine::json;
using engine::Vec2;

// The event starts zeroed, so a field not set here reads as 0. The sym is the key's meaning in the
// layout and the scancode its place on the keyboard; repeat marks the further downs SDL sends
// while a key is held.
SDL_Event keyEvent(bool down, SDL_Keycode sym, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    return e;
}

// A which of SDL_TOUCH_MOUSEID marks an event that SDL made from a touch; the default 0 stands for
// an ordinary mouse. The position is cut to whole pixels.
SDL_Event mouseButton(bool down, Vec2 at, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    return e;
}

// Here x and y are shares of the window from 0 to 1, not pixels, so the translator needs the
// current window size to place them.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// For a size change data1 and data2 carry the new width and height; a focus event leaves them 0.
SDL_Event windowEvent(Uint8 what, int width = 0, int height = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = width;
    e.window.data2 = height;
    return e;
}

// The share is of full travel, -1 to 1. It is clamped before the cast because a share of -2 gives
// -65534, which a Sint16 cannot hold; it becomes -32768.
SDL_Event padAxis(SDL_GameControllerAxis axis, float share, SDL_JoystickID pad = 7) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(std::clamp(share * 32767.0f, -32768.0f, 32767.0f));
    return e;
}

// The default pad id is the one padAxis uses, so the removal of pad 7 covers both its sticks and
// its buttons.
SDL_Event padButton(bool down, SDL_GameControllerButton button, SDL_JoystickID pad = 7) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// Each test feeds events to the translator, starts a frame and then reads the engine's input. Key
// edges are read after nextFrame(), while stick and trigger values and UI clicks are also checked
// straight after handle(). The translator works on the fixture's own input and UI, so what it does
// shows up in engine.input(), ui and script.calls.
class SdlInputTranslatorTest : public UiFixture {
protected:
    // Driving bound as a player might: the arrows and the pad's left stick steer, its triggers are the pedals.
    SdlInputTranslatorTest() {
        engine::Input& input = engine.input();
        // An action lists the inputs that drive it, keys and pad inputs alike, and an axis is made
        // of two actions.
        input.actions().bind("SteerLeft", {"Left", "PadLeftStickLeft"});
        input.actions().bind("SteerRight", {"Right", "PadLeftStickRight"});
        input.actions().bind("Throttle", {"W", "PadRightTrigger"});
        input.actions().bind("Brake", {"S", "PadLeftTrigger"});
        // The negative action comes first: SteerLeft pulls Horizontal towards -1 and Brake pulls
        // Vertical towards -1.
        input.bindAxis("Horizontal", "SteerLeft", "SteerRight");
        input.bindAxis("Vertical", "Brake", "Throttle");
    }

    // What a script reads in the next frame.
    void nextFrame() { engine.input().beginFrame(); }
    float horizontal() { return engine.input().axis("Horizontal"); }
    float vertical() { return engine.input().axis("Vertical"); }

    engine::SdlInputTranslator translator{engine.input(), ui, engine.log()};
};

TEST_F(SdlInputTranslatorTest, KeysReachTheInputByNameAndTheKeysBoundToDrivingMoveTheAxes) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        const char* name;
        float horizontal, vertical;
    };
    // The last four rows are bound to driving and must move one axis each. A and Up are bound to
    // nothing here, so they must leave both at 0, even though they are common driving keys.
    const Case cases[] = {
        {SDLK_SPACE, SDL_SCANCODE_SPACE, "Space", 0, 0},      {SDLK_RETURN, SDL_SCANCODE_RETURN, "Return", 0, 0},
        {SDLK_F11, SDL_SCANCODE_F11, "F11", 0, 0},            {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "Escape", 0, 0},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, "LeftShift", 0, 0}, {SDLK_KP_8, SDL_SCANCODE_KP_8, "Keypad8", 0, 0},
        {SDLK_a, SDL_SCANCODE_A, "A", 0, 0},                  {SDLK_UP, SDL_SCANCODE_UP, "Up", 0, 0},
        {SDLK_w, SDL_SCANCODE_W, "W", 0, 1},                  {SDLK_s, SDL_SCANCODE_S, "S", 0, -1},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, "Left", -1, 0},        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, "Right", 1, 0},
    };
    for (const Case& c : cases) {
        // Every row presses, checks and releases its key before the next begins, so no key held
        // over can add to a later row's axes.
        translator.handle(keyEvent(true, c.sym, c.scancode));
        nextFrame();
        EXPECT_TRUE(engine.input().keyDown(c.name)) << c.name;
        EXPECT_FLOAT_EQ(horizontal(), c.horizontal) << c.name;
        EXPECT_FLOAT_EQ(vertical(), c.vertical) << c.name;

        translator.handle(keyEvent(false, c.sym, c.scancode));
        nextFrame();
        // The release shows as keyUp in the frame that starts after it, and by then the key no
        // longer counts as held.
        EXPECT_TRUE(engine.input().keyUp(c.name)) << c.name;
        EXPECT_FALSE(engine.input().key(c.name)) << c.name;
        EXPECT_FLOAT_EQ(horizontal(), 0) << c.name;
        EXPECT_FLOAT_EQ(vertical(), 0) << c.name;
    }
}

TEST_F(SdlInputTranslatorTest, EveryBindableKeyIsANameTheTranslatorGives) {
    // Keys that type a character are that character's code; the others are made from their scancode.
    std::set<std::string> given;
    auto give = [&given](SDL_Keycode key) {
        std::string name = SDL_GetKeyName(key);
        // SDL puts spaces in its names and the engine's have none: "Left Shift" becomes
        // "LeftShift" and "Keypad 8" becomes "Keypad8".
        std::erase(name, ' ');
        given.insert(name);
    };
    // 32 to 126 are the printable ASCII codes. SDL names a letter by its capital, so the code of
    // 'a' gives "A".
    for (SDL_Keycode ascii = 32; ascii < 127; ++ascii) give(ascii);
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) give(SDL_SCANCODE_TO_KEYCODE(code));
    for (std::string_view key : engine::InputNames::keys()) {
        // Scancodes without a name put an empty string in the set, so an empty key would be found
        // there; it has to be ruled out on its own.
        EXPECT_FALSE(key.empty());
        EXPECT_TRUE(given.contains(std::string(key))) << key;
    }
}

TEST_F(SdlInputTranslatorTest, KeysAndTheStickAddUpWithinTheAxisRange) {
    translator.handle(keyEvent(true, SDLK_LEFT, SDL_SCANCODE_LEFT));
    translator.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTX, -1));
    nextFrame();
    EXPECT_FLOAT_EQ(horizontal(), -1) << "the key and the stick the same way are not twice as far";
    // With a dead zone of 0.2 the stick's 0.6 counts as (0.6 - 0.2) / 0.8 = 0.5. SteerLeft is
    // still 1 from the key, so the axis is 0.5 - 1 = -0.5.
    translator.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f));
    EXPECT_NEAR(horizontal(), -0.5f, 1e-3) << "the stick right takes back half the key";
    // An action reaches 1 at most, however many of its inputs are held. SteerRight has the key's 1
    // and the stick's 0.5 and stays at 1, so against SteerLeft's 1 the axis is 0; a plain sum
    // would give 0.5.
    translator.handle(keyEvent(true, SDLK_RIGHT, SDL_SCANCODE_RIGHT));
    nextFrame();
    EXPECT_NEAR(horizontal(), 0, 1e-3) << "left and right keys cancel; the stick's half stays within the key's one";

    // Losing the focus loses the key releases, so whatever was held is let go.
    translator.handle(keyEvent(true, SDLK_w, SDL_SCANCODE_W));
    // The stick was last reported at 0.6, which alone would steer by 0.5. The 0 expected below
    // therefore shows that losing the focus drops the pad's values as well as the held keys.
    translator.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    nextFrame();
    EXPECT_FALSE(engine.input().key("Left"));
    EXPECT_FALSE(engine.input().key("W"));
    EXPECT_FLOAT_EQ(horizontal(), 0);
    EXPECT_FLOAT_EQ(vertical(), 0);
}

TEST_F(SdlInputTranslatorTest, TheStickAndTriggersCountOnlyPastTheirDeadZones) {
    struct Case {
        SDL_GameControllerAxis axis;
        float share;
        float horizontal, vertical;
    };
    // Past the dead zone the rest of the travel is stretched to the full range, so there is no
    // jump at its edge. The stick's zone is 0.2, and the triggers fit 0.1: 0.55 gives (0.55 - 0.1)
    // / 0.9 = 0.5, negative because the left trigger brakes. The share of -2 arrives as -32768, a
    // little beyond -32767, and must still read as -1.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0.15f, 0, 0},   {SDL_CONTROLLER_AXIS_LEFTX, -0.2f, 0, 0},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.6f, 0.5f, 0}, {SDL_CONTROLLER_AXIS_LEFTX, 1, 1, 0},
        {SDL_CONTROLLER_AXIS_LEFTX, -2, -1, 0},     {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.08f, 0, 0},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, 0, 1}, {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.55f, 0, -0.5f},
        {SDL_CONTROLLER_AXIS_LEFTY, -1, 0, 0},      {SDL_CONTROLLER_AXIS_RIGHTX, 1, 0, 0},  // bound to nothing
    };
    for (const Case& c : cases) {
        // No frame is started here: the axes follow the pad as soon as the event is handled.
        translator.handle(padAxis(c.axis, c.share));
        EXPECT_NEAR(horizontal(), c.horizontal, 1e-3) << c.axis << " at " << c.share;
        EXPECT_NEAR(vertical(), c.vertical, 1e-3) << c.axis << " at " << c.share;
        // Back to rest, or this row's value would still count in the next one.
        translator.handle(padAxis(c.axis, 0));
    }

    // Past half its travel a stick direction is also held, as a key, so that it can do a button's action.
    translator.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.7f));
    nextFrame();
    EXPECT_TRUE(engine.input().keyDown("PadLeftStickUp"));
    translator.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.3f));
    nextFrame();
    EXPECT_TRUE(engine.input().keyUp("PadLeftStickUp"));

    // A pad pulled out mid-turn stops steering; a second pad still counts.
    translator.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 1, 7));
    // The two pads hold different axes, so the checks can tell them apart: removing pad 7 clears
    // only the steering, and pad 8's throttle stays at 1.
    translator.handle(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, 8));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    translator.handle(removed);
    EXPECT_FLOAT_EQ(horizontal(), 0);
    EXPECT_FLOAT_EQ(vertical(), 1);
}

TEST_F(SdlInputTranslatorTest, EscapeAndTheGamepadBackButtonAreTheBackKeyAndClickItsButton) {
    engine::Button& back = button("Back");
    // A button's key names the input that clicks it, and the click is recorded in script.calls as
    // "Choose" with the button's name.
    back.key = "Escape";
    engine::Button& jump = button("Jump", {0, 300});
    jump.key = "Space";

    translator.handle(keyEvent(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    translator.handle(keyEvent(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true));  // held: no second click
    nextFrame();
    EXPECT_TRUE(engine.input().keyDown("Escape"));
    translator.handle(keyEvent(false, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    nextFrame();

    // The pad's Back button arrives as Escape, so it clicks the same button as the key and shows
    // the same keyDown and keyUp.
    translator.handle(padButton(true, SDL_CONTROLLER_BUTTON_BACK));
    nextFrame();
    EXPECT_TRUE(engine.input().keyDown("Escape"));
    translator.handle(padButton(false, SDL_CONTROLLER_BUTTON_BACK));
    // No menu is shown, so A is not a confirm and adds no call: the list below has just the two
    // backs and the jump from Space.
    translator.handle(padButton(true, SDL_CONTROLLER_BUTTON_A));
    nextFrame();
    EXPECT_TRUE(engine.input().keyUp("Escape"));

    translator.handle(keyEvent(true, SDLK_SPACE, SDL_SCANCODE_SPACE));
    // The Space click is already in the list without a new frame, because the UI gets its click
    // while the event is handled.
    EXPECT_EQ(script.calls, json::parse(R"([["Choose", "Back"], ["Choose", "Back"], ["Choose", "Jump"]])"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SdlInputTranslatorTest, PadButtonsAreInputsOfTheirOwnNamesThatClickTheButtonsOfTheirActions) {
    engine::Button& mode = button("Mode");
    // This key is an action's name, not an input's: whatever is bound to DriveMode clicks the
    // button, here M on the keyboard or Y on the pad.
    mode.key = "DriveMode";
    engine.input().actions().bind("DriveMode", {"M", "PadY"});
    const std::pair<SDL_GameControllerButton, const char*> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, "PadA"}, {SDL_CONTROLLER_BUTTON_B, "PadB"}, {SDL_CONTROLLER_BUTTON_X, "PadX"},
        {SDL_CONTROLLER_BUTTON_Y, "PadY"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "PadRightShoulder"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "PadLeftShoulder"}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "PadDPadDown"},
        {SDL_CONTROLLER_BUTTON_START, "PadStart"}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "PadRightStick"}};
    // All of these buttons are pressed in turn, but only PadY belongs to an action with a UI
    // button, so the whole loop adds a single click.
    for (const auto& [pad, name] : buttons) {
        EXPECT_TRUE(engine::InputNames::isPadInput(name)) << name;
        translator.handle(padButton(true, pad));
        nextFrame();
        EXPECT_TRUE(engine.input().keyDown(name)) << name;
        translator.handle(padButton(false, pad));
        nextFrame();
        EXPECT_TRUE(engine.input().keyUp(name)) << name;
    }
    translator.handle(keyEvent(true, SDLK_m, SDL_SCANCODE_M));
    EXPECT_EQ(script.calls, json::parse(R"([["Choose", "Mode"], ["Choose", "Mode"]])")) << "Y, then M";

    translator.handle(padButton(true, SDL_CONTROLLER_BUTTON_B));
    nextFrame();
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    // No button-up event is sent here for B. The translator has to let go of what the removed pad
    // held, or PadB would stay down.
    translator.handle(removed);
    nextFrame();
    EXPECT_TRUE(engine.input().keyUp("PadB")) << "a pad pulled out mid-honk lets go of the horn";
    EXPECT_FALSE(engine.input().key("PadB"));
}

TEST_F(SdlInputTranslatorTest, OverAMenuAIsAlsoConfirmAndBBackYetBothStayPadInputsThatAMenuCanBind) {
    engine::Entity& menu = element("Menu", {}, {1920, 1080});
    // The focus scope is what makes this a menu to the translator: while it is active, A also
    // presses Return and clicks the focused button.
    menu.addComponent<engine::FocusScope>();
    engine::Button& go = button("Go", {}, &menu);
    ui.setFocus(&go);
    translator.handle(padButton(true, SDL_CONTROLLER_BUTTON_A));
    nextFrame();
    EXPECT_EQ(script.calls, json::parse(R"([["Choose", "Go"]])")) << "A confirmed the focused button";
    EXPECT_TRUE(engine.input().keyDown("PadA"));
    EXPECT_TRUE(engine.input().keyDown("Return"));
    // The release has to undo what the press did. If the translator looked again at whether a menu
    // is shown, it would lift PadA alone and leave Return held.
    menu.setActive(false);  // the menu goes before the button comes up
    translator.handle(padButton(false, SDL_CONTROLLER_BUTTON_A));
    nextFrame();
    EXPECT_TRUE(engine.input().keyUp("PadA"));
    EXPECT_TRUE(engine.input().keyUp("Return"));

    translator.handle(padButton(true, SDL_CONTROLLER_BUTTON_B));
    nextFrame();
    EXPECT_TRUE(engine.input().keyDown("PadB"));
    EXPECT_FALSE(engine.input().keyDown("Escape")) << "with no menu shown B is only itself";
}

TEST_F(SdlInputTranslatorTest, TheMouseAndOneFingerAreTheUiPointer) {
    engine::Button& go = button("Go");
    const Vec2 centre = centreOf(go.entity());
    const Vec2 away{10, 10};

    // Of the five presses that follow only the first is a click: the second is released elsewhere,
    // the next two use the right button or a mouse made from touch, so one call is expected in
    // all.
    translator.handle(mouseButton(true, centre));
    translator.handle(mouseButton(false, centre));
    translator.handle(mouseButton(true, centre));
    translator.handle(mouseButton(false, away));  // a down and an up elsewhere is no click
    translator.handle(mouseButton(true, centre, SDL_BUTTON_RIGHT));
    translator.handle(mouseButton(false, centre, SDL_BUTTON_RIGHT));
    // SDL's mouse copy of a finger: the finger itself is what counts.
    translator.handle(mouseButton(true, centre, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    translator.handle(mouseButton(false, centre, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(script.calls, json::parse(R"([["Choose", "Go"]])"));

    // Fingers come in shares of the window, which is now half the size: the centre is still the centre.
    translator.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 960, 540));
    EXPECT_EQ(ui.screenSize(), Vec2(960, 540));
    translator.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    // The first finger down owns the pointer until it lifts. If the second one moved or released
    // it, the hover and the click checked below would be lost.
    translator.handle(finger(SDL_FINGERDOWN, 2, 0.01f, 0.01f));  // a second finger is ignored
    translator.handle(finger(SDL_FINGERUP, 2, 0.01f, 0.01f));
    // A small slide, from 480 to about 490 pixels across, stays on the button, so lifting there is
    // still a click.
    translator.handle(finger(SDL_FINGERMOTION, 1, 0.51f, 0.5f));
    EXPECT_EQ(ui.hovered(), &go);
    translator.handle(finger(SDL_FINGERUP, 1, 0.51f, 0.5f));
    EXPECT_EQ(script.calls, json::parse(R"([["Choose", "Go"], ["Choose", "Go"]])"));

    // A size of 0 by 0 is ignored and the last real size stays, so the UI is never laid out for an
    // empty screen.
    translator.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0));  // minimised
    EXPECT_EQ(ui.screenSize(), Vec2(960, 540));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SdlInputTranslatorTest, OverAMenuThePadWalksTheFocusConfirmsWithAAndGoesBackWithB) {
    engine::Entity& screen = element("Screen", {}, {1920, 1080});
    screen.addComponent<engine::FocusScope>();
    // No focus is set by hand. The first Down lands on Middle, so the walk starts from Top, the
    // highest of the three, since y grows upwards.
    button("Top", {0, 150}, &screen);
    button("Middle", {0, 0}, &screen);
    button("Bottom", {0, -150}, &screen).key = "Escape";
    auto focused = [&] { return ui.focused()->entity().name(); };

    translator.handle(padButton(true, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    translator.handle(padButton(false, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    EXPECT_EQ(focused(), "Middle");
    translator.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.9f));
    // The stick is already past half its travel, so moving further is not a new push. It has to
    // come back towards rest, as it does below, before it can step again.
    translator.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f));
    EXPECT_EQ(focused(), "Top") << "one push of the stick is one step";
    translator.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    translator.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.9f));
    EXPECT_EQ(focused(), "Middle");

    translator.handle(padButton(true, SDL_CONTROLLER_BUTTON_A));
    nextFrame();
    EXPECT_FALSE(engine.input().keyDown("E")) << "over a menu A is no cabin key";
    translator.handle(padButton(false, SDL_CONTROLLER_BUTTON_A));
    // B acts as Escape while the menu is shown, and Bottom has Escape as its key. So Bottom is
    // clicked although the focus is on Middle.
    translator.handle(padButton(true, SDL_CONTROLLER_BUTTON_B));
    nextFrame();
    EXPECT_TRUE(engine.input().keyDown("Escape"));
    EXPECT_EQ(script.calls, json::parse(R"([["Choose", "Middle"], ["Choose", "Bottom"]])"));
}

}  // namespace
