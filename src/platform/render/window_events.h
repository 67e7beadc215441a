#pragma once
// What the window tells the rest of the game while it pumps its events. The window handles only what is
// its own (closing, resizing, F11 for full screen); every event also goes out raw through onEvent, so the
// input layer inside platform/ can translate keys, pointer and text without the window knowing of it.
union SDL_Event;

namespace engine {

class WindowEvents {
public:
    virtual ~WindowEvents() = default;

    // The player closed the window (or the desktop asked the game to quit).
    virtual void onQuitRequested() {}
    // The drawable area changed size, in pixels; the renderer follows by itself.
    virtual void onResized(int /*width*/, int /*height*/) {}
    virtual void onFocusChanged(bool /*focused*/) {}
    // The window went out of sight (minimised or hidden: false) or came back (true).
    virtual void onShownChanged(bool /*shown*/) {}
    // Every event pumped, including the ones above, in order.
    virtual void onEvent(const SDL_Event& /*event*/) {}
};

}  // namespace engine
