#pragma once
// The error the engine raises when script code dereferences an empty or destroyed reference, indexes a
// scene list out of range or asks for something that is not there. The frame loop catches it around
// every hook, scheduled call, routine step and button handler, logs one line and goes on.
#include <stdexcept>
#include <string>

namespace engine {

class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A readable name for a C++ type, for error messages.
std::string readableTypeName(const char* mangled);

}  // namespace engine
