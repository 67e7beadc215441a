#pragma once
// One stored preference: a 32-bit int or a string.
#include <string>
#include <variant>

namespace engine {

using PrefsValue = std::variant<int, std::string>;

}  // namespace engine
