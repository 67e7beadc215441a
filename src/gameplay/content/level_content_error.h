#pragma once
// A level content file that cannot be used; the message names the file, the line and the field.
#include <stdexcept>

namespace game {

class LevelContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
