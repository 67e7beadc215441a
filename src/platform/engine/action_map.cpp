/*
 * Looks up the inputs bound to an action and falls back to the action's own name when it has no
 * entry.
 */
#include "platform/engine/action_map.h"

#include <algorithm>

namespace engine {

void ActionMap::bind(const std::string& action, std::vector<std::string> inputs) {
    std::erase(inputs, std::string());
    // An empty list is stored too: the action then stands for nothing, without falling back to its
    // own name.
    inputs_[action] = std::move(inputs);
}

std::vector<std::string> ActionMap::inputsOf(std::string_view action) const {
    auto it = inputs_.find(action);
    if (it == inputs_.end()) return {std::string(action)};
    return it->second;
}

bool ActionMap::stands(std::string_view input, std::string_view action) const {
    // Otherwise an empty input would match an unbound action with an empty name.
    if (input.empty()) return false;
    auto it = inputs_.find(action);
    if (it == inputs_.end()) return input == action;
    return std::ranges::find(it->second, input) != it->second.end();
}

std::vector<std::string> ActionMap::actions() const {
    std::vector<std::string> names;
    for (const auto& [name, inputs] : inputs_) names.push_back(name);
    return names;
}

}  // namespace engine
