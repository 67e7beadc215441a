#pragma once
// A content file that cannot be used. Its message is one line, written by ContentFault; each format's own
// error (the settings', the vehicles', the levels') derives from it.
#include <stdexcept>

namespace engine {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
