/*
 * Stores the new state before telling the listeners, so a listener that reads the toggle sees the
 * value it was handed.
 */
#include "platform/ui/toggle.h"

#include <nlohmann/json.hpp>

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.invoke(*this, "onValueChanged", isOn_);
}

bool Toggle::press() {
    if (!isInteractable()) return false;
    setIsOn(!isOn_);
    return true;
}

void Toggle::summarize(nlohmann::json& summary) const {
    Selectable::summarize(summary);
    summary["isOn"] = isOn_;
}

}  // namespace engine
