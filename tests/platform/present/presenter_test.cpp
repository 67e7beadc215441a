// The presenter between the window and the game: what the player's events do, what they do not do under
// the driver, a window out of sight, and the desktop's screensaver. On the software renderer, with no display server.
#include <SDL.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/adsdk/ad_networks.h"
#include "platform/device/display.h"
#include "platform/device/reachability.h"
#include "platform/device/screen_sleep.h"
#include "platform/engine/engine.h"
#include "platform/present/presenter.h"
#include "platform/render/no_display_error.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/menu_script.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"

using engine::Presenter;

namespace {

// Feeds SDL events to a presenter on an offscreen window and checks where they end up: in clicks
// on a button, in the ads' state, or in the engine's pause and quit flags. Each test first calls
// open() for the player or for the driver, since the presenter does not exist before that. Pushed
// events only wait in SDL's queue; they take effect when pumpEvents() runs, directly or at the
// start of frame(). Closing the presenter early shows what the parts that outlive it, the display
// and screen sleep, do without a window.
class PresenterTest : public ::testing::Test {
protected:
    // The window's size, and under the player also the UI's. Its middle is (320, 180), on the
    // button and on any card over it.
    static constexpr int kWidth = 640, kHeight = 360;

    // Builds the scene only. The body runs after all members are initialised, so it can use `menu`
    // although that is declared near the end of the class.
    PresenterTest() {
        engine.services().provide(ui);
        engine::Entity& canvas = engine.createEntity("Canvas");
        canvas.addComponent<engine::Canvas>();
        // A button over the whole screen, so that any press that reaches the UI clicks it.
        engine::Entity& button = engine.createEntity("Everywhere", &canvas.transform());
        button.addComponent<engine::RectLayout>(engine::RectPlacement{{0, 0}, {1, 1}, {0, 0}, {0, 0}});
        button.addComponent<engine::Image>();
        // The name given here ties the button to the Escape key, so a click and that key both add
        // one call to `menu`.
        button.addComponent<engine::Button>("Escape").onClick.add(menu, "RestartBtnClicked", engine::json::array());
    }

    void open(Presenter::Control control) {
        // Must come before the presenter is built, because SDL reads the variable when its video
        // starts. The 1 replaces any value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            // Built here and not with the fixture, so that a test can first set a wish or a
            // listener and see it hold when the window opens.
            presenter.emplace(engine::WindowOptions{"presenter test", kWidth, kHeight, false}, control,
                              Presenter::Parts{engine, ui, houseAds, screenSleep, display});
        } catch (const engine::NoDisplayError& error) {
            GTEST_SKIP() << "no window on this machine: " << error.what();
        }
        presenter->pumpEvents();  // whatever the window said of itself on opening
    }

    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter dropped it and a negative
    // number on error, so anything but 1 fails the test.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Queues the press and the release together, so one pump hands over a whole click.
    static void pushClick(engine::Vec2 at) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            // Filled in the order of SDL's struct: type, timestamp, window, mouse, button, state,
            // clicks, padding, x, y. The type shares its place with event.type in the union, so it
            // need not be set apart. The position is cut to whole pixels.
            event.button = {type, 0, 0, 0, SDL_BUTTON_LEFT, type == SDL_MOUSEBUTTONDOWN ? Uint8(SDL_PRESSED) : Uint8(SDL_RELEASED),
                            1, 0, static_cast<Sint32>(at.x), static_cast<Sint32>(at.y)};
            push(event);
        }
    }

    static void pushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        // Looked up from the key under the current layout, so that code reading either the key or
        // the scancode sees the same key.
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        push(event);
        // The same event goes out again with only its type changed; the push copied the first one
        // into SDL's queue.
        event.type = SDL_KEYUP;
        push(event);
    }

    static void pushPadButton(SDL_GameControllerButton button) {
        SDL_Event event{};
        event.cbutton.type = SDL_CONTROLLERBUTTONDOWN;
        event.cbutton.button = static_cast<Uint8>(button);
        event.cbutton.state = SDL_PRESSED;
        push(event);
        event.cbutton.type = SDL_CONTROLLERBUTTONUP;
        event.cbutton.state = SDL_RELEASED;
        push(event);
    }

    static void pushWindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        push(event);
    }

    // A frame as the app runs it; whether it drew anything.
    bool frame() {
        // Events go first, so that a press counts in this very frame, and a window that was
        // minimised is known to be out of sight before present() is reached.
        presenter->pumpEvents();
        ui.beginFrame();
        engine.step(1.0 / 60);
        // Runs after the step, which moves the ads on, and before present(), so that the frame is
        // drawn with the card as it now stands. Without it a closed ad would keep its card.
        houseAds.update();
        return presenter->present();
    }

    // Loads an interstitial and shows it from the load's own callback, then runs frames until its
    // card is up.
    void showInterstitial() {
        ads.primary().loadInterstitial("unit", {}, [](std::shared_ptr<engine::FullScreenAd> ad, std::optional<engine::AdError>) {
            ASSERT_TRUE(ad);
            ad->show();
        });
        // 61 frames of 1/60 s are just over one second, enough for the ad to load and the overlay
        // to take it up.
        for (int i = 0; i < 61; ++i) frame();
        ASSERT_TRUE(houseAds.overlay().card);
    }

    // A running total for the whole test that is never reset, so each expectation counts the
    // earlier clicks too.
    int clicks() const { return static_cast<int>(menu.calls.size()); }

    // The order of these members matters. Each is built from ones above it, and destruction runs
    // backwards, so the presenter goes before the engine, UI, ads and display it was handed.
    engine::Engine engine;
    engine::Reachability reachability;
    engine::UiSystem ui{engine};
    // Uncapped: the tests put one interstitial after another on show.
    engine::AdNetworks ads{engine, reachability, {.interstitialCapSeconds = 0}};
    engine::HouseAds houseAds{ads, engine.clock()};
    engine::ScreenSleep screenSleep;
    engine::Display display;
    // The component belongs to an entity of the engine; this is only a reference to it.
    MenuScript& menu = engine.createEntity("Menu").addComponent<MenuScript>();
    // Empty until open(), and again after a test's reset(), which stands for the window closing.
    std::optional<Presenter> presenter;
    const engine::Vec2 middle{kWidth / 2.0f, kHeight / 2.0f};
};

TEST_F(PresenterTest, ACardKeepsThePlayersPressesFromTheUiUnderItAndItsCloseButtonEndsTheAd) {
    open(Presenter::Control::Player);
    EXPECT_EQ(ui.screenSize(), (engine::Vec2{kWidth, kHeight})) << "the UI is laid out for the window";
    // Shows first that a click in the middle does reach the button, so that the unchanged count
    // under the card means something.
    pushClick(middle);
    frame();
    EXPECT_EQ(clicks(), 1);

    showInterstitial();
    pushClick(middle);
    pushClick(engine::AdOverlay::closeButtonRect(ui.screenSize()).center());
    // One pump handles both clicks. The second ends the ad before the UI has its turn in this
    // frame, and still neither click may reach the button.
    frame();
    EXPECT_EQ(clicks(), 1) << "neither press reached the button under the card";
    EXPECT_EQ(ads.state()["shown"].back()["outcome"], "completed");
    EXPECT_FALSE(houseAds.overlay().card);

    pushClick(middle);
    frame();
    EXPECT_EQ(clicks(), 2) << "with the ad gone the UI hears the pointer again";
}

TEST_F(PresenterTest, UnderACardEachBackKeyClosesTheAdInsteadOfPressingTheButtonBoundToIt) {
    open(Presenter::Control::Player);
    // With no card up Escape clicks the button, which sets the count to 1. It must stay at 1
    // through the loop below.
    pushKey(SDLK_ESCAPE);
    frame();
    EXPECT_EQ(clicks(), 1) << "the key clicks the button bound to it";

    const std::vector<std::pair<const char*, std::function<void()>>> backKeys{
        {"Escape", [] { pushKey(SDLK_ESCAPE); }},
        {"pad B", [] { pushPadButton(SDL_CONTROLLER_BUTTON_B); }},
        {"pad Back", [] { pushPadButton(SDL_CONTROLLER_BUTTON_BACK); }}};
    for (const auto& [name, press] : backKeys) {
        SCOPED_TRACE(name);
        // Each key needs an ad of its own, since the key before it closed the last one.
        showInterstitial();
        press();
        frame();
        EXPECT_EQ(clicks(), 1);
        EXPECT_EQ(ads.state()["shown"].back()["outcome"], "completed");
        EXPECT_FALSE(houseAds.overlay().card);
    }
}

TEST_F(PresenterTest, ClosingTheWindowQuitsAndLosingTheFocusSendsTheAppToTheBackground) {
    open(Presenter::Control::Player);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    presenter->pumpEvents();
    EXPECT_TRUE(engine.appPaused());
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Brace initialisation sets the union's first member, the event type, and a quit event needs
    // nothing more.
    push(SDL_Event{SDL_QUIT});
    // Both events are taken in one pump: the app returns from the background and is asked to quit
    // as well.
    presenter->pumpEvents();
    EXPECT_FALSE(engine.appPaused());
    EXPECT_TRUE(engine.quitRequested());
}

// What the window says of itself, as the app and the frame loop see it after the events: the app in the
// background, the window in sight, and whether a frame (one with something new in it) is drawn.
TEST_F(PresenterTest, AWindowOutOfSightIsTheAppInTheBackgroundAndDrawsNothingUntilItComesBack) {
    // The two expectations are kept apart because they can differ: a window restored without the
    // focus is in sight and drawn, while the app stays in the background.
    struct Case {
        const char* what;
        std::vector<Uint8> events;
        bool background, shown;
    };
    const Case cases[] = {
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, true, false},
        {"hidden", {SDL_WINDOWEVENT_HIDDEN}, true, false},
        {"minimised with the focus gone", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}, true, false},
        {"restored", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, false, true},
        {"shown again", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, false, true},
        {"restored, the focus still elsewhere",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, true, true},
        {"restored and focused",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
         false, true},
    };
    open(Presenter::Control::Player);
    ASSERT_TRUE(frame()) << "a window in sight is drawn into";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Uint8 event : c.events) pushWindowEvent(event);
        // frame() has to come first, because its pump is what makes the pushed events count for
        // the two checks after it.
        EXPECT_EQ(frame(), c.shown);
        EXPECT_EQ(engine.appPaused(), c.background);
        EXPECT_EQ(presenter->shown(), c.shown);
        // Brings the window back in sight and into focus whatever the case left behind, so that
        // the next one starts from the same state.
        pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        EXPECT_TRUE(frame()) << "back in sight, the next frame is drawn at once";
    }
}

TEST_F(PresenterTest, WaitingForTheWindowEndsWhenItHearsSomethingAndLeavesTheEventToThePump) {
    open(Presenter::Control::Player);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    presenter->pumpEvents();
    ASSERT_FALSE(presenter->shown());
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    const Uint64 before = SDL_GetTicks64();
    // The event is already queued, so the wait should end at once. The bound below is 10000 ms,
    // wide enough for a slow machine yet well short of the full wait.
    presenter->waitForEvent(30);
    EXPECT_LT(SDL_GetTicks64() - before, 10000u) << "woken by the event, long before the time was out";
    // Waiting must not take the event out of the queue, or the pump would never learn that the
    // window is back.
    EXPECT_FALSE(presenter->shown()) << "the event waits for the pump";
    presenter->pumpEvents();
    EXPECT_TRUE(presenter->shown());
}

TEST_F(PresenterTest, UnderTheDriverTheWindowOnlyShowsTheFrames) {
    open(Presenter::Control::Driver);
    // Taken after opening, so the check at the end shows that none of the events below changed the
    // layout.
    const engine::Vec2 layout = ui.screenSize();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushClick(middle);
    push(SDL_Event{SDL_QUIT});
    // The same minimise event stops drawing when the player is in control. Here one pump takes all
    // four events and the frame is still drawn.
    EXPECT_TRUE(frame()) << "every frame of the driver is drawn, for its screenshots";
    EXPECT_EQ(clicks(), 0);
    EXPECT_FALSE(engine.appPaused());
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_EQ(ui.screenSize(), layout) << "the driver's screen size is its own";
}

TEST_F(PresenterTest, TheScreensaverFollowsTheGamesWishWhileTheWindowIsOpen) {
    screenSleep.setNeverSleep(true);
    open(Presenter::Control::Player);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "a wish made before the window opened holds";
    // Takes effect at once through the open window, with no pump between the wish and the check.
    // SDL's flag is the opposite of the wish: never sleeping means the screensaver is off.
    screenSleep.setNeverSleep(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    screenSleep.setNeverSleep(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    presenter.reset();
    screenSleep.setNeverSleep(false);  // must not reach for a window that is gone
}

TEST_F(PresenterTest, TheDisplayChoiceGoesFullScreenAndBackAndNamesWhatDraws) {
    std::vector<bool> heard;
    // Set before the window opens, so that a change reported during opening would be heard as
    // well.
    display.setChangeListener([&heard](bool fullscreen) { heard.push_back(fullscreen); });
    open(Presenter::Control::Player);
    EXPECT_FALSE(display.fullscreen()) << "as the window opened";
    EXPECT_FALSE(display.graphicsDriver().empty());
    display.setFullscreen(true);
    // Lets whatever events the window sends about the switch come through, so that `heard` would
    // catch one wrongly passed on as news.
    presenter->pumpEvents();
    EXPECT_TRUE(display.fullscreen());
    display.setFullscreen(false);
    presenter->pumpEvents();
    EXPECT_FALSE(display.fullscreen());
    EXPECT_TRUE(heard.empty()) << "the game's own choices are not news to it";
    presenter.reset();
    EXPECT_TRUE(display.graphicsDriver().empty()) << "nothing draws once the window is gone";
    display.setFullscreen(true);  // must not reach for a window that is gone
}

}  // namespace
