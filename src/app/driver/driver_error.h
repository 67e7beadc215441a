#pragma once
// A command the automation driver refuses (a missing field, an unknown entity...): it becomes the reply
// {"ok":false,"error":what()} and nothing is changed.
#include <stdexcept>
#include <string>

#include "platform/engine/engine_error.h"

namespace app {

class DriverError : public std::runtime_error {
public:
    // A NUL in a name the command sent is written out, so that the reply quotes the whole name.
    explicit DriverError(const std::string& why) : std::runtime_error(engine::withVisibleNuls(why)) {}
};

}  // namespace app
