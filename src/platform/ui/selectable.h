#pragma once
// The base of the widgets a player operates (buttons, toggles, sliders): they answer the pointer, keys and
// the automation driver only while interactable and active in the hierarchy.
#include "platform/engine/component.h"

namespace engine {

// How the renderer tints a selectable.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component {
public:
    bool isInteractable() const;

    void summarize(nlohmann::json& summary) const override;

    bool interactable = true;
};

}  // namespace engine
