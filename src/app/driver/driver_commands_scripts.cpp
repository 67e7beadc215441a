// Commands that look at entities and reach scripts through their inspector: find, scripts, get, set, call.
#include "app/driver/driver.h"
#include "app/driver/driver_commands.h"
#include "app/driver/driver_lookup.h"
#include "app/program/game_app.h"
#include "platform/engine/entity_paths.h"
#include "platform/engine/inspector.h"

namespace app {

namespace {

using json = nlohmann::json;

// Finding nothing is an answer here, not an error: the reply has found false and entity null. That
// lets a request ask whether something is absent, which the commands that go through
// DriverLookup::entity cannot do.
json find(engine::Engine& engine, const DriverRequest& request) {
    engine::Entity* found = nullptr;
    if (request.oneOf({"path", "tag"}) == "tag") {
        if (request.has("scene")) throw request.error("scene", "goes with 'path' only: a tag is searched in every scene");
        found = engine.findWithTag(request.string("tag"));
    } else {
        found = engine::EntityPaths::find(engine, request.string("path"), request.optionalString("scene").value_or(""));
    }
    return {{"found", found != nullptr}, {"entity", found ? engine::EntityPaths::summarize(*found) : json(nullptr)}};
}

// Inactive entities are searched too. An entity with several scripts of the type is listed once,
// since scriptOn stops at the first, and a type that matches nothing gives an empty list, not an
// error.
json scripts(engine::Engine& engine, const DriverRequest& request) {
    std::string type = request.string("type");
    json entities = json::array();
    for (engine::Entity* e : engine.allEntities(true))
        if (DriverLookup::scriptOn(*e, type)) entities.push_back(engine::EntityPaths::summarize(*e));
    return {{"entities", entities}};
}

// A script with its fields and operations described.
struct Described {
    // The script fills the inspector as soon as it is wrapped, so the lookups below can rely on
    // its fields and operations being there.
    explicit Described(engine::SceneScript& s) : script(s), in(s) { s.describe(in); }

    // Serves fields and operations alike, as both have a name. An empty list becomes "none", so
    // the error message does not end in a blank.
    template <class Item>
    static std::string names(const std::vector<Item>& items) {
        std::string out;
        for (const Item& item : items) out += (out.empty() ? "" : ", ") + item.name;
        return out.empty() ? "none" : out;
    }

    // The reference points into `in`, so the Described object must stay alive while the field is
    // used; get and set keep it as a local for that reason.
    const engine::Inspector::Field& field(const DriverRequest& request) const {
        std::string name = request.string("field");
        if (const auto* found = in.findField(name)) return *found;
        throw request.error("field", "names no field: " + type() + " has no field '" + name + "' (fields: " + names(in.fields()) + ")");
    }

    // Bound to the life of this object in the same way as a field. A wrong name is answered with
    // the names that would have worked.
    const engine::Inspector::Operation& operation(const DriverRequest& request) const {
        std::string name = request.string("op");
        if (const auto* found = in.findOperation(name)) return *found;
        throw request.error("op", "names no operation: " + type() + " has no operation '" + name +
                                      "' (operations: " + names(in.operations()) + ")");
    }

    std::string type() const { return std::string(script.typeName()); }

    engine::SceneScript& script;
    engine::Inspector in;
};

// A getter runs script code and may throw; the exception becomes a DriverError that tells which
// script and field could not be read.
json get(engine::Engine& engine, const DriverRequest& request) {
    Described described(DriverLookup::script(engine, request));
    const auto& field = described.field(request);
    try {
        return {{"value", field.get()}};
    } catch (const std::exception& e) {
        throw DriverError("get: cannot read " + described.type() + "." + field.name + ": " + e.what());
    }
}

json set(engine::Engine& engine, const DriverRequest& request) {
    Described described(DriverLookup::script(engine, request));
    const auto& field = described.field(request);
    const json& value = request.value("value");
    // A field without a setter is read-only. It is tested before the try block, so the request
    // gets this plain reason and the setter is not called.
    if (!field.set) throw request.error("field", "is read-only: " + described.type() + "." + field.name + " cannot be set");
    try {
        field.set(value);
        // The field is read back after the write, so the reply shows what it holds now, which can
        // differ from the value sent if the setter adjusts it.
        return {{"value", field.get()}};
    } catch (const std::exception& e) {
        throw DriverError("set: cannot set " + described.type() + "." + field.name + " to " + engine::describeJson(value) +
                          ": " + e.what());
    }
}

// Runs the operation as a button would: a fault inside it is the game's, so it goes to the game log and the
// command still succeeds. Arguments that do not fit the operation are the command's fault.
json call(engine::Engine& engine, const DriverRequest& request) {
    Described described(DriverLookup::script(engine, request));
    const auto& op = described.operation(request);
    // Without 'args' the list is empty, so an operation that takes no arguments can be called by
    // name alone.
    json args = request.has("args") ? request.value("args") : json::array();
    std::string name = described.type() + "." + op.name;
    if (!args.is_array()) throw request.error("args", "must be a list of arguments, got " + engine::describeJson(args));
    // The count is checked before the call: an operation of arity 1 sent [] is refused with "takes
    // 1 argument(s), got 0" and does not run.
    if (args.size() != op.arity)
        throw request.error("args", "does not fit: " + name + " takes " + std::to_string(op.arity) + " argument(s), got " +
                                        std::to_string(args.size()));
    // Stays null when the operation throws, so the reply to a fault in the game is value null.
    json result;
    try {
        result = op.call(args);
    } catch (const engine::JsonValueError& e) {
        throw DriverError("call: " + name + ": " + e.what());
    } catch (...) {
        // std::current_exception() gives the fault only while it is being handled, so the report
        // has to be made inside this block.
        engine.reportFault(described.script, op.name, std::current_exception());
    }
    return {{"value", result}};
}

}  // namespace

// The lambdas refer to the engine itself, so it must outlive the commands. Each command looks its
// script up afresh, so no script reference is kept from one request to the next.
void addScriptCommands(Driver& driver) {
    engine::Engine& engine = driver.app().engine();
    driver.add("find", {"path", "tag", "scene"}, [&engine](const DriverRequest& r) { return find(engine, r); });
    driver.add("scripts", {"type"}, [&engine](const DriverRequest& r) { return scripts(engine, r); });
    driver.add("get", {"script", "field", "entity", "scene"}, [&engine](const DriverRequest& r) { return get(engine, r); });
    driver.add("set", {"script", "field", "value", "entity", "scene"},
               [&engine](const DriverRequest& r) { return set(engine, r); });
    driver.add("call", {"script", "op", "args", "entity", "scene"},
               [&engine](const DriverRequest& r) { return call(engine, r); });
}

}  // namespace app
