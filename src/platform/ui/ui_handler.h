#pragma once
// A handler bound to a widget event the way the scene editor binds one: an operation of a script, found by
// name through the script's inspector, with fixed arguments (a JSON list).
#include <string>

#include "platform/engine/json_codec.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace engine {

struct UiHandler {
    Ref<SceneScript> target;
    std::string operation;
    json args = json::array();

    // "GameController.RestartBtnClicked".
    std::string name() const;

    // Throws an EngineError naming the script and the operation unless the target describes that operation
    // with as many arguments as are bound. On an event that carries a value (a toggle's state, a slider's
    // value) a one-argument operation may be bound with no arguments: it then receives the value.
    void check(bool eventHasValue) const;

    // Calls the operation, passing `value` where check() allowed it; a fault ends only this call, with one
    // error line naming Script.Operation. A destroyed target is skipped without a word.
    void run(const json* value) const;
};

}  // namespace engine
