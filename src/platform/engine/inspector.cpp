/*
 * Finds a script's described fields and operations by scanning them in the order they were
 * registered; the first match wins, and nullptr means there is none.
 */
#include "platform/engine/inspector.h"

namespace engine {

const Inspector::Field* Inspector::findField(std::string_view name) const {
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
