#pragma once
// Raised when the game cannot open a window it can draw into: no display server, or no OpenGL 3.3.
#include <stdexcept>
#include <string>

namespace engine {

class NoDisplayError : public std::runtime_error {
public:
    explicit NoDisplayError(const std::string& reason) : std::runtime_error("no display: " + reason), reason_(reason) {}

    // Why, as SDL or the driver put it, for a message that words the rest itself.
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

}  // namespace engine
