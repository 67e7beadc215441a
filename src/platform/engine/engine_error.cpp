/*
 * Prepares text for error messages: NULs are spelled out, and type names are demangled and
 * stripped of their qualifiers.
 */
#include "platform/engine/engine_error.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <regex>

namespace engine {

std::string withVisibleNuls(std::string text) {
    // Each search resumes six characters on, past the escape just written: after a NUL at 1 it
    // continues at 7.
    for (auto at = text.find('\0'); at != std::string::npos; at = text.find('\0', at + 6)) text.replace(at, 1, "\\u0000");
    return text;
}

std::string readableTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // A name that cannot be demangled is used as given.
    std::string text = status == 0 && name ? name.get() : mangled;
    // Scripts are known by their bare class names ("GameController"), whatever namespace holds them.
    static const std::regex qualifier(R"(\(anonymous namespace\)::|\b[A-Za-z_][A-Za-z0-9_]*::)");
    return std::regex_replace(text, qualifier, "");
}

}  // namespace engine
