#include "platform/engine/component.h"

#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/engine_error.h"
#include "platform/engine/entity.h"

namespace engine {

Transform& Component::transform() const { return entity_->transform(); }

std::string_view Component::typeName() const {
    // Demangling is slow; each class is named once and kept for the run.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::string> names;
    std::lock_guard lock(mutex);
    std::type_index type(typeid(*this));
    auto it = names.find(type);
    if (it == names.end()) it = names.emplace(type, readableTypeName(type.name())).first;
    return it->second;
}

void Component::summarize(nlohmann::json&) const {}

}  // namespace engine
