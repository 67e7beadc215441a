#pragma once
// The game on screen in a windowed run: the window, the renderer that draws every frame into it, and the
// house ads over the game. With the player at the controls it also turns what the window hears into the
// game's input: closing the window quits, a resize lays the UI out again, losing the focus or going out of
// sight (minimised, hidden) sends the app to the background, and keys and presses pass the house ads before
// the UI under them; a window out of sight is not drawn into. Under the automation driver the window only
// shows the frames: the driver's commands are the only hands, so its replies are the same with the window
// as without it.
#include <filesystem>
#include <memory>

#include "platform/present/house_ads.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/render/window_events.h"
#include "platform/render/window_options.h"

namespace engine {

class Display;
class Engine;
class ScreenSleep;
class SdlInputTranslator;
class UiSystem;

class Presenter : private WindowEvents {
public:
    enum class Control { Player, Driver };

    struct Parts {
        Engine& engine;
        UiSystem& ui;
        HouseAds& ads;  // read each frame by the app, before present()
        ScreenSleep& screenSleep;  // applied to the desktop's screensaver while the window is open
        Display& display;          // full screen or not, applied to the window; told what draws (player only)
    };

    // Opens the window; throws NoDisplayError with the reason when there is no display to open it on, and
    // std::runtime_error when the renderer cannot start on this driver.
    Presenter(const WindowOptions& window, Control control, Parts parts);
    ~Presenter() override;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Handles what the window heard since the last call; call it before the frame's step.
    void pumpEvents();
    // Sleeps until the window hears something or `seconds` have passed, for a frame loop with nothing to draw.
    void waitForEvent(double seconds) { window_.waitForEvent(seconds); }
    // Draws the frame the step just made, the house ads as last read on top, and shows it; a frame that
    // would look exactly as the one on screen leaves that one there, and with the player at the controls a
    // window out of sight gets nothing. Returns whether a frame was drawn.
    bool present();
    // Whether the window is in sight: neither minimised nor hidden.
    bool shown() const { return window_.shown(); }
    // The frame present() showed last, as a PNG; throws std::runtime_error naming the file when it cannot
    // be written, or when nothing has been drawn yet.
    void screenshot(const std::filesystem::path& file) const;

private:
    void onQuitRequested() override;
    void onFocusChanged(bool focused) override;
    void onShownChanged(bool shown) override;
    // A window out of focus or out of sight is the nearest thing to an app sent to the background.
    void noteBackground();
    void onEvent(const SDL_Event& event) override;
    // Whether an ad takes this key or pointer event, so that the game under it must not hear of it.
    bool adTakes(const SDL_Event& event);

    Engine& engine_;
    UiSystem& ui_;
    ScreenSleep& screenSleep_;
    Display& display_;
    Window window_;
    Renderer renderer_;
    HouseAds& houseAds_;
    std::unique_ptr<SdlInputTranslator> translator_;  // the player's input; none under the driver
    bool focused_ = true;
};

}  // namespace engine
