#pragma once
// An on/off switch (a checkbox): a click flips it, and onValueChanged hears the new state whenever it
// changes.
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Toggle : public Selectable {
public:
    explicit Toggle(bool isOn = false) : isOn_(isOn) {}

    bool isOn() const { return isOn_; }
    // onValueChanged runs only when the state changes.
    void setIsOn(bool on);
    // For scripts that restore a saved state without reacting to it.
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    // What a click does: flips the toggle if it is interactable; returns whether it did.
    bool press();

    void summarize(nlohmann::json& summary) const override;

    UiEvent<bool> onValueChanged;
    // Whether the renderer marks the on state with a tick; off for toggles that show it their own way.
    bool drawCheckMark = true;

private:
    bool isOn_;
};

}  // namespace engine
