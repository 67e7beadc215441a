#pragma once
// The game window: an SDL window with an OpenGL 3.3 core context, vsync off, resizable, with F11 to go
// full screen and back. Its context is current on the thread that created it, where the Renderer draws.
#include <memory>
#include <string>

#include "platform/render/window_events.h"
#include "platform/render/window_options.h"

namespace engine {

class Window {
public:
    // Throws NoDisplayError with the reason when there is no display or no OpenGL 3.3 core context.
    static Window create(const WindowOptions& options = {});

    Window(Window&&) noexcept;
    Window& operator=(Window&&) noexcept;
    ~Window();

    // Handles every waiting event and hands each to `events`.
    void pumpEvents(WindowEvents& events);
    // Sleeps until an event waits or `seconds` have passed, whichever comes first; the event is left for
    // pumpEvents. For a loop with nothing to draw.
    void waitForEvent(double seconds);
    // Shows the frame just drawn.
    void swap();
    // Whether the desktop lost what the window shows (it was uncovered, restored or first shown) since the
    // last call, so that a frame left on screen unchanged must be drawn again.
    bool takeExposed();

    // The area the renderer draws into, in pixels (larger than the size in points on a high-density screen).
    int drawableWidth() const;
    int drawableHeight() const;
    // The size in screen points, as pointer events count them.
    int width() const;
    int height() const;

    // Whether the window is in sight: neither minimised nor hidden, as its events last said.
    bool shown() const;

    bool fullscreen() const;
    void setFullscreen(bool fullscreen);
    bool quitRequested() const;
    // The OpenGL driver's name for what draws ("llvmpipe (LLVM 15.0.6, 256 bits)" on Mesa's software one).
    std::string graphicsDriver() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
