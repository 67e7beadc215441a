#pragma once
// Opens web links for the game (store pages, privacy policy) and remembers each one it opened, in order,
// so tests and the automation driver can check them. Only http and https links are opened.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace engine {

class UrlOpener {
public:
    // Starts the URL on the desktop; throws std::exception on failure, which is logged, never fatal.
    using Launcher = std::function<void(const std::string& url)>;

    // Without a launcher, links are only recorded (tests, the automation driver).
    explicit UrlOpener(Log& log, Launcher launcher = {});

    // The real desktop launcher, through xdg-open.
    static Launcher xdgOpen();

    // A link that is not http(s) or contains control characters is refused with a warning and not recorded.
    void open(std::string url);

    const std::vector<std::string>& opened() const { return opened_; }

private:
    Log& log_;
    Launcher launcher_;
    std::vector<std::string> opened_;
};

}  // namespace engine
