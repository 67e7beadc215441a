#include "platform/present/presenter.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>

#include "platform/device/display.h"
#include "platform/device/screen_sleep.h"
#include "platform/engine/engine.h"
#include "platform/input/sdl_input_translator.h"
#include "platform/render/no_display_error.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {

struct PointerEvent {
    using Phase = HouseAds::PointerPhase;
    Phase phase;
    Vec2 at;  // screen points
};

// A key or gamepad button going down.
bool isPress(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_CONTROLLERBUTTONDOWN;
}

// What backs out of a menu closes a full-screen ad too: Escape, and the pad's B and Back.
bool isBackKey(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN) return event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat;
    if (event.type != SDL_CONTROLLERBUTTONDOWN) return false;
    return event.cbutton.button == SDL_CONTROLLER_BUTTON_B || event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK;
}

// The left mouse button or a finger, in screen points; nothing for any other event. The mouse events SDL
// makes up from a finger are left out: the finger itself is the pointer.
std::optional<PointerEvent> pointerEvent(const SDL_Event& event, Vec2 screen) {
    using Phase = PointerEvent::Phase;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return PointerEvent{event.type == SDL_MOUSEBUTTONDOWN ? Phase::Down : Phase::Up,
                                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}};
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return PointerEvent{Phase::Move, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}};
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Phase phase = event.type == SDL_FINGERDOWN ? Phase::Down : event.type == SDL_FINGERUP ? Phase::Up : Phase::Move;
            return PointerEvent{phase, {event.tfinger.x * screen.x, event.tfinger.y * screen.y}};  // fingers come in 0..1
        }
        default: return std::nullopt;
    }
}

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Left to itself SDL tries every driver it has, some of which print their failures, and with no display
// server at all it settles on its offscreen one: a window nobody can see or close. So unless SDL_VIDEODRIVER
// says which to use, it tries only the display servers this session names.
Window openWindow(const WindowOptions& options) {
    if (!isSet("SDL_VIDEODRIVER")) {
        const bool x11 = isSet("DISPLAY"), wayland = isSet("WAYLAND_DISPLAY");
        if (!x11 && !wayland) throw NoDisplayError("neither DISPLAY nor WAYLAND_DISPLAY is set");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland");
    }
    return Window::create(options);
}

Vec2 pointsOf(const Window& window) { return {static_cast<float>(window.width()), static_cast<float>(window.height())}; }

}  // namespace

Presenter::Presenter(const WindowOptions& window, Control control, Parts parts)
    : engine_(parts.engine),
      ui_(parts.ui),
      screenSleep_(parts.screenSleep),
      display_(parts.display),
      window_(openWindow(window)),
      renderer_(window_),
      houseAds_(parts.ads) {
    if (control == Control::Player) {
        translator_ = std::make_unique<SdlInputTranslator>(engine_.input(), ui_, engine_.log());
        ui_.setScreenSize(pointsOf(window_));
        // Under the driver the game must play the same with a window as without one, whatever draws it.
        display_.setGraphicsDriver(window_.graphicsDriver());
    }
    screenSleep_.setHook([](bool neverSleep) { neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); });
    display_.noteFullscreen(window_.fullscreen());
    display_.setHook([this](bool fullscreen) {
        if (window_.fullscreen() != fullscreen) window_.setFullscreen(fullscreen);
    });
}

Presenter::~Presenter() {
    display_.setHook({});
    display_.setGraphicsDriver("");
    screenSleep_.setHook({});
}

void Presenter::pumpEvents() {
    if (translator_) {
        window_.pumpEvents(*this);
        display_.noteFullscreen(window_.fullscreen());  // F11 is the player's choice too
        return;
    }
    // The window still has to be served, or the desktop takes it for hung; what it heard is dropped.
    WindowEvents unheard;
    window_.pumpEvents(unheard);
}

bool Presenter::present() {
    // Nobody sees a minimised window: the software renderer would spend its cores on nothing. The window
    // counts as exposed when it comes back, so the next frame is drawn whole. The driver's frames are all
    // drawn, for its screenshots.
    if (translator_ && !window_.shown()) return false;
    // A frame left unchanged stays on screen as it is.
    if (!renderer_.draw(engine_, ui_, houseAds_.overlay())) return false;
    window_.swap();
    return true;
}

void Presenter::screenshot(const std::filesystem::path& file) const { renderer_.screenshot(file); }

void Presenter::onQuitRequested() { engine_.requestQuit(); }

void Presenter::onFocusChanged(bool focused) {
    focused_ = focused;
    noteBackground();
}

void Presenter::onShownChanged(bool) { noteBackground(); }

void Presenter::noteBackground() { engine_.setAppPaused(!focused_ || !window_.shown()); }

void Presenter::onEvent(const SDL_Event& event) {
    if (!adTakes(event)) translator_->handle(event);
}

bool Presenter::adTakes(const SDL_Event& event) {
    if (isPress(event)) return houseAds_.takesKey(isBackKey(event));
    const Vec2 screen = pointsOf(window_);
    std::optional<PointerEvent> pointer = pointerEvent(event, screen);
    return pointer && houseAds_.takesPointer(pointer->phase, pointer->at, screen);
}

}  // namespace engine
