/*
 * Starts one child process per link and keeps its id until waitpid has collected it. Reaping
 * happens at the next launch and on destruction, and does not wait for children still running.
 */
#include "platform/device/xdg_open_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace engine {

namespace {

constexpr const char* kProgram = "xdg-open";

}  // namespace

XdgOpenLauncher::~XdgOpenLauncher() { reapFinished(); }

void XdgOpenLauncher::launch(const std::string& url) {
    reapFinished();
    std::string program = kProgram;
    // argv takes pointers to non-const char, hence the writable copies.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // Returns the error number directly rather than through errno.
    int error = posix_spawnp(&child, kProgram, nullptr, nullptr, argv, environ);
    if (error != 0) throw std::runtime_error(std::string("cannot start ") + kProgram + ": " + std::strerror(error));
    children_.push_back(child);
}

void XdgOpenLauncher::reapFinished() {
    // waitpid gives 0 for a child still running, which keeps its entry.
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        // -1 means someone else reaped it already (SIGCHLD ignored, for one): nothing left to wait for.
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

}  // namespace engine
