#include "platform/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "platform/render/no_display_error.h"

namespace engine {

namespace {

// Past this many, more of the software renderer's threads make a frame slower: each of the frame's passes
// ends when the last thread is done, and with a thread on every core one of them is nearly always waiting
// for a core that something else holds. At 1280x720 on 15 cores, High took 6 ms a frame at 8 threads and
// 10 ms at 15.
constexpr int kMostRendererThreads = 8;

// Mesa's software renderer starts a thread for every CPU of the machine, even when the game may run on
// only a few of them (taskset, a container's quota); the extra threads then only wait on each other.
void fitSoftwareRendererToAllowedCpus() {
    if (std::getenv("LP_NUM_THREADS")) return;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    int count = std::min(CPU_COUNT(&allowed), kMostRendererThreads);
    if (count > 0 && static_cast<unsigned>(count) < std::thread::hardware_concurrency())
        setenv("LP_NUM_THREADS", std::to_string(count).c_str(), 0);
}

// SDL counts its subsystem starts, so each window starts video and stops it again without touching the
// audio or timer subsystems that other parts of the game own.
class VideoSubsystem {
public:
    VideoSubsystem() {
        fitSoftwareRendererToAllowedCpus();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw NoDisplayError(std::string("SDL could not start video (") + SDL_GetError() + ")");
    }
    ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

void requestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

struct Window::Impl {
    VideoSubsystem video;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool quitRequested = false;
    bool exposed = true;  // nothing is on screen before the first frame
    bool shown = true;

    explicit Impl(const WindowOptions& options) {
        if (options.width <= 0 || options.height <= 0)
            throw std::invalid_argument("the window size must be positive, got " + std::to_string(options.width) + "x" +
                                        std::to_string(options.height));
        requestCoreContext();
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
        if (!window) throw NoDisplayError(std::string("SDL could not open a window (") + SDL_GetError() + ")");
        context = SDL_GL_CreateContext(window);
        if (!context) {
            std::string reason = SDL_GetError();
            SDL_DestroyWindow(window);
            throw NoDisplayError("no OpenGL 3.3 core context (" + reason + ")");
        }
        // The frame loop paces itself; waiting for the display would only hide how long a frame takes.
        SDL_GL_SetSwapInterval(0);
    }

    ~Impl() {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
    }

    bool fullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

    void handle(const SDL_Event& event, WindowEvents& events) {
        switch (event.type) {
            case SDL_QUIT:
                quitRequested = true;
                events.onQuitRequested();
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
                    SDL_SetWindowFullscreen(window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(event.window, events);
                break;
            default:
                break;
        }
        events.onEvent(event);
    }

    void handleWindowEvent(const SDL_WindowEvent& event, WindowEvents& events) {
        if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(window, &width, &height);
            events.onResized(width, height);
        } else if (event.event == SDL_WINDOWEVENT_EXPOSED) {
            exposed = true;
        } else if (event.event == SDL_WINDOWEVENT_MINIMIZED || event.event == SDL_WINDOWEVENT_HIDDEN) {
            setShown(false, events);
        } else if (event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_SHOWN ||
                   event.event == SDL_WINDOWEVENT_MAXIMIZED) {
            // What it showed before it went out of sight is not to be counted on.
            exposed = true;
            setShown(true, events);
        } else if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            events.onFocusChanged(true);
        } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            events.onFocusChanged(false);
        }
    }

    void setShown(bool now, WindowEvents& events) {
        if (now == shown) return;
        shown = now;
        events.onShownChanged(now);
    }
};

Window Window::create(const WindowOptions& options) { return Window(std::make_unique<Impl>(options)); }

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::Window(Window&&) noexcept = default;
Window& Window::operator=(Window&&) noexcept = default;
Window::~Window() = default;

void Window::pumpEvents(WindowEvents& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) impl_->handle(event, events);
}

// Without an event to fill in SDL only looks: what it finds stays in the queue, in its order.
void Window::waitForEvent(double seconds) { SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000)); }

void Window::swap() {
    // A window with no display behind it (offscreen) swaps nothing: without the flush, its frames pile up
    // in the software renderer unrasterised, hundreds of megabytes of them, until something reads pixels.
    glFlush();
    SDL_GL_SwapWindow(impl_->window);
}

bool Window::takeExposed() { return std::exchange(impl_->exposed, false); }

int Window::drawableWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(impl_->window, &width, nullptr);
    return width;
}

int Window::drawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(impl_->window, nullptr, &height);
    return height;
}

int Window::width() const {
    int width = 0;
    SDL_GetWindowSize(impl_->window, &width, nullptr);
    return width;
}

int Window::height() const {
    int height = 0;
    SDL_GetWindowSize(impl_->window, nullptr, &height);
    return height;
}

bool Window::shown() const { return impl_->shown; }

bool Window::fullscreen() const { return impl_->fullscreen(); }

void Window::setFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

std::string Window::graphicsDriver() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

bool Window::quitRequested() const { return impl_->quitRequested; }

}  // namespace engine
