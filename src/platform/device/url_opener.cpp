/*
 * Decides whether a link may be opened, records it and hands it to the launcher. open asks refusal
 * first, so a refused link is neither recorded nor launched. An accepted link is recorded before
 * the launch and stays recorded if the launcher throws.
 */
#include "platform/device/url_opener.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/device/xdg_open_launcher.h"

namespace engine {

namespace {

bool isControl(char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as below 0x20
    // without this cast.
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

// Gives the reason for refusing, or nullopt when the link may be opened. The reasons are string
// literals, so the views stay valid after the return.
std::optional<std::string_view> refusal(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), isControl)) return "it contains control characters";
    for (std::string_view scheme : {"http://", "https://"}) {
        if (startsWithNoCase(url, scheme)) {
            if (url.size() == scheme.size()) return "it has no address after the scheme";
            return std::nullopt;
        }
    }
    return "only http and https links are opened";
}

// Control characters are shown escaped so that a hostile link cannot forge log lines.
std::string printable(std::string_view url) {
    std::string text;
    for (char c : url) text += isControl(c) ? fmt::format("\\x{:02x}", static_cast<unsigned char>(c)) : std::string(1, c);
    return text;
}

}  // namespace

UrlOpener::UrlOpener(Log& log, Launcher launcher) : log_(log), launcher_(std::move(launcher)) {}

UrlOpener::Launcher UrlOpener::xdgOpen() {
    // std::function needs a copyable target and XdgOpenLauncher cannot be copied, so copies of the
    // lambda share one instance.
    auto launcher = std::make_shared<XdgOpenLauncher>();
    return [launcher](const std::string& url) { launcher->launch(url); };
}

void UrlOpener::open(std::string url) {
    if (auto reason = refusal(url)) {
        log_.warning(fmt::format("not opening link \"{}\": {}", printable(url), *reason));
        return;
    }
    opened_.push_back(std::move(url));
    if (!launcher_) return;
    try {
        // url has been moved from, so the recorded string is used from here on.
        launcher_(opened_.back());
    } catch (const std::exception& e) {
        log_.warning(fmt::format("could not open link \"{}\": {}", opened_.back(), e.what()));
    }
}

}  // namespace engine
