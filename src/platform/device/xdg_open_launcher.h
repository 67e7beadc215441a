#pragma once
// Hands a URL to the desktop's browser through xdg-open: started directly (no shell, so the URL is one
// argument whatever it contains), not waited for, and reaped once it has finished.
#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {

class XdgOpenLauncher {
public:
    XdgOpenLauncher() = default;
    ~XdgOpenLauncher();
    XdgOpenLauncher(const XdgOpenLauncher&) = delete;
    XdgOpenLauncher& operator=(const XdgOpenLauncher&) = delete;

    // Throws std::runtime_error when xdg-open cannot be started (not installed, say).
    void launch(const std::string& url);

private:
    // Children that have finished are collected here rather than from a SIGCHLD handler, which would
    // fight the window library over the signal.
    void reapFinished();

    std::vector<pid_t> children_;
};

}  // namespace engine
