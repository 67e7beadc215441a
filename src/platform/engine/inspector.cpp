/*
 * Runs the stored closures of fields and operations on a fresh JSON value, checks argument lists
 * before they are unpacked, and looks entries up in the order they were described.
 */
#include "platform/engine/inspector.h"

#include <nlohmann/json.hpp>

namespace engine {

json Inspector::Field::get() const {
    json out;
    read(out);
    return out;
}

json Inspector::Operation::call(const json& args) const {
    json result;
    run(args, result);
    return result;
}

void Inspector::checkArguments(const json& args, std::size_t count) {
    // An object has a size too, so {"a": 1} would pass for one argument without this check.
    if (!args.is_array()) throw JsonValueError("arguments must be a list, got " + describeJson(args));
    if (args.size() != count)
        throw JsonValueError("expected " + std::to_string(count) + " argument(s), got " + std::to_string(args.size()));
}

const Inspector::Field* Inspector::findField(std::string_view name) const {
    // The result points into the vector, so describing another field may invalidate it.
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const Inspector::Operation* Inspector::findOperation(std::string_view name) const {
    for (const auto& o : ops_)
        if (o.name == name) return &o;
    return nullptr;
}

const Inspector::Operation* Inspector::findOperation(const OpKey& key) const {
    for (const auto& o : ops_)
        if (o.key == key) return &o;
    return nullptr;
}

}  // namespace engine
