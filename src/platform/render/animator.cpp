/*
 * Stores animation parameters by name: bools in a map, triggers in a list without duplicates.
 * Setting either rejects an empty name before anything is changed, while reading or resetting an
 * unknown name is harmless.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <utility>
#include <nlohmann/json.hpp>

#include "platform/engine/entity.h"

namespace engine {

void Animator::setBool(std::string_view name, bool value) {
    checkName(name, "setBool");
    bools_.insert_or_assign(std::string(name), value);
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::setTrigger(std::string_view name) {
    checkName(name, "setTrigger");
    // Skipping a trigger already set keeps its place in the order and lets resetTrigger() or one
    // consumeTriggers() clear it fully.
    if (!isTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::resetTrigger(std::string_view name) { std::erase(triggers_, name); }

bool Animator::isTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

// Hands the list over and leaves an empty one behind in one step.
std::vector<std::string> Animator::consumeTriggers() { return std::exchange(triggers_, {}); }

void Animator::summarize(nlohmann::json& summary) const {
    summary["animator"] = {{"bools", bools_}, {"triggers", triggers_}};
}

void Animator::checkName(std::string_view name, const char* operation) const {
    if (name.empty()) throw EngineError("Animator on '" + entity().name() + "': " + operation + " needs a parameter name");
}

}  // namespace engine
