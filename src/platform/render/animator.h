#pragma once
// The parameters scripts set to drive an entity's animations: named bools, and triggers that stay set
// until the animation layer consumes them or a script resets them. Triggers keep the order they were set
// in; setting one that is already set leaves it where it was.
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

class Animator : public Component {
public:
    void setBool(std::string_view name, bool value);
    // False for a parameter never set.
    bool getBool(std::string_view name) const;
    const std::map<std::string, bool, std::less<>>& bools() const { return bools_; }

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    const std::vector<std::string>& triggers() const { return triggers_; }
    // The triggers set since the last call, in order; they are unset afterwards.
    std::vector<std::string> consumeTriggers();

    void summarize(nlohmann::json& summary) const override;

private:
    void checkName(std::string_view name, const char* operation) const;

    std::map<std::string, bool, std::less<>> bools_;
    std::vector<std::string> triggers_;
};

}  // namespace engine
