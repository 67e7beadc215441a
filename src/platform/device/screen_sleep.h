#pragma once
// Whether the screen may blank while the game runs. The window layer installs a hook that applies it
// (inhibits the screensaver); until then the flag is only remembered.
#include <functional>
#include <utility>

namespace engine {

class ScreenSleep {
public:
    using Hook = std::function<void(bool neverSleep)>;

    bool neverSleep() const { return neverSleep_; }

    void setNeverSleep(bool neverSleep) {
        neverSleep_ = neverSleep;
        if (hook_) hook_(neverSleep_);
    }

    // Applied at once, so a window created after the game set the flag still honours it.
    void setHook(Hook hook) {
        hook_ = std::move(hook);
        if (hook_) hook_(neverSleep_);
    }

private:
    bool neverSleep_ = false;
    Hook hook_;
};

}  // namespace engine
