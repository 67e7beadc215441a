#pragma once
// A push button: a click (pointer down and up on it, its bound key, or the automation driver) runs onClick.
#include <string>
#include <utility>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
public:
    Button() = default;
    // `key_` as Input names keys ("Escape", "Space"), or an action of Input's ActionMap ("Horn"): pressing the
    // key, or any input bound to the action, clicks this button (see UiSystem::pressKey).
    explicit Button(std::string key_) : key(std::move(key_)) {}

    // Runs onClick if the button is interactable; returns whether it did.
    bool press();

    UiEvent<> onClick;
    std::string key;  // empty: no key
};

}  // namespace engine
