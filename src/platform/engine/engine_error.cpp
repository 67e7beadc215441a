#include "platform/engine/engine_error.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string readableTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : mangled;
    // Our own types read better without their namespace.
    for (const char* prefix : {"engine::", "game::"}) {
        for (auto pos = text.find(prefix); pos != std::string::npos; pos = text.find(prefix))
            text.erase(pos, std::char_traits<char>::length(prefix));
    }
    return text;
}

}  // namespace engine
