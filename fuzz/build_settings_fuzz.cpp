// The build settings file as anyone may have edited it: any text is either read or refused with a
// SettingsError of one line; nothing else may escape, crash or trip a sanitizer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frame/build_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const game::BuildSettings settings = game::BuildSettings::parse(text, "settings.toml");
        // A file that is read gives store pages for every id it names.
        for (const std::string& id : settings.app.otherGames) (void)settings.storePage(id);
        (void)settings.storePage(settings.app.applicationId);
    } catch (const game::SettingsError& e) {
        const std::string_view message = e.what();
        if (std::any_of(message.begin(), message.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            std::abort();
    }
    return 0;
}
