#pragma once
// Where a fault inside a script's operation is reported: the script, the operation's name and the error.
#include <exception>
#include <functional>
#include <string_view>

namespace engine {

class SceneScript;

using FaultHandler = std::function<void(const SceneScript& script, std::string_view operation, std::exception_ptr error)>;

}  // namespace engine
