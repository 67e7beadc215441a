#pragma once
// The error the engine raises when script code dereferences an empty or destroyed reference, indexes a
// scene list out of range or asks for something that is not there. The frame loop catches it around
// every hook, scheduled call, routine step and button handler, logs one line and goes on.
#include <stdexcept>
#include <string>

namespace engine {

// `text` with each NUL written out as \u0000. An error's what() is read as a C string, which ends at the
// first NUL, so a name from outside that carries one would cut the message short without it.
std::string withVisibleNuls(std::string text);

class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& what) : std::runtime_error(withVisibleNuls(what)) {}
};

// A readable name for a C++ type, for error messages.
std::string readableTypeName(const char* mangled);

}  // namespace engine
