#pragma once
// A command the automation driver refuses (a missing field, an unknown entity...): it becomes the reply
// {"ok":false,"error":what()} and nothing is changed.
#include <stdexcept>

namespace app {

class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace app
