/*
 * Resolves a script operation by name, once to validate a binding and again on each run. Both
 * times a fresh Inspector is filled by the script's describe(), so nothing found in it is kept
 * between calls. check() and run() must apply the same rule for passing the event's value, or a
 * binding accepted early would be called with the wrong arguments.
 */
#include "platform/ui/ui_handler.h"

#include "platform/engine/engine.h"
#include "platform/engine/entity_paths.h"
#include "platform/engine/inspector.h"

namespace engine {

std::string UiHandler::name() const {
    const SceneScript* script = target.get();
    return (script ? std::string(script->typeName()) : std::string("(destroyed script)")) + "." + operation;
}

void UiHandler::check(bool eventHasValue) const {
    SceneScript* script = target.get();
    if (!script) throw EngineError("cannot bind the UI handler '" + operation + "': its target script is empty or destroyed");
    if (!args.is_array())
        throw EngineError("cannot bind " + name() + ": its arguments must be a list, got " + describeJson(args));
    Inspector in(*script);
    script->describe(in);
    const Inspector::Operation* op = in.findOperation(operation);
    if (!op)
        throw EngineError("cannot bind " + name() + ": the " + std::string(script->typeName()) + " on '" +
                          EntityPaths::pathOf(script->entity()) + "' describes no operation '" + operation + "'");
    // With nothing bound, an operation of arity 1 takes the event's value; with [5] bound it gets
    // the 5 instead, and arity 2 with nothing bound is refused.
    bool takesValue = eventHasValue && args.empty() && op->arity == 1;
    if (op->arity != args.size() && !takesValue)
        throw EngineError("cannot bind " + name() + ": it takes " + std::to_string(op->arity) + " argument(s), but " +
                          std::to_string(args.size()) + " were bound");
}

void UiHandler::run(const json* value) const {
    SceneScript* script = target.get();
    if (!script) return;
    // The lookup runs inside the guard too, so an operation that has disappeared is handled like a
    // fault in the call.
    script->engine().guarded(*script, operation, [&] {
        Inspector in(*script);
        script->describe(in);
        const Inspector::Operation* op = in.findOperation(operation);
        if (!op) throw EngineError(std::string(script->typeName()) + " no longer describes '" + operation + "'");
        bool passValue = value && args.empty() && op->arity == 1;
        op->call(passValue ? json::array({*value}) : args);
    });
}

}  // namespace engine
