/*
 * Delivers a message by letting each enabled script describe itself to a fresh inspector, then
 * calling the operation found under that name.
 */
#include "menus/kit/script_message.h"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/inspector.h"

namespace game {

void ScriptMessage::send(engine::Entity& target, std::string_view message) {
    for (engine::SceneScript* script : target.getComponents<engine::SceneScript>()) {
        if (!script->isActiveAndEnabled()) continue;
        engine::Inspector in(*script);
        script->describe(in);
        const engine::Inspector::Operation* op = in.findOperation(message);
        // An operation that takes arguments is passed over, since a message carries none.
        if (op && op->arity == 0) op->call(engine::json::array());
    }
}

}  // namespace game
