#pragma once
// The screen the game shows on: whether the window fills the desktop, and what draws it. The window layer
// installs a hook that applies the full-screen choice and reports the choice the player makes in the
// window itself (F11); until a window opens the choice is only remembered, and nothing draws.
#include <functional>
#include <string>
#include <utility>

namespace engine {

class Display {
public:
    using Hook = std::function<void(bool fullscreen)>;

    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen) {
        fullscreen_ = fullscreen;
        if (hook_) hook_(fullscreen_);
    }
    // Applied at once, so a window opened after the game chose still honours the choice.
    void setHook(Hook hook) {
        hook_ = std::move(hook);
        if (hook_) hook_(fullscreen_);
    }
    // The window changed on its own; `listener` hears it (and only that), so the choice can be kept.
    void noteFullscreen(bool fullscreen) {
        if (fullscreen == fullscreen_) return;
        fullscreen_ = fullscreen;
        if (changed_) changed_(fullscreen_);
    }
    void setChangeListener(std::function<void(bool fullscreen)> listener) { changed_ = std::move(listener); }

    // The graphics driver's name; empty while nothing draws (a headless run).
    const std::string& graphicsDriver() const { return graphicsDriver_; }
    void setGraphicsDriver(std::string name) { graphicsDriver_ = std::move(name); }
    // Mesa's software renderers: every frame is drawn by the CPU.
    bool softwareRenderer() const {
        for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
            if (graphicsDriver_.find(name) != std::string::npos) return true;
        return false;
    }

private:
    bool fullscreen_ = false;
    Hook hook_;
    std::function<void(bool)> changed_;
    std::string graphicsDriver_;
};

}  // namespace engine
