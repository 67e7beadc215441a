/*
 * Shows and hides the get-in button as the character's collider enters and leaves. GameController
 * also takes the presence of this script as the sign that a vehicle waits to be entered.
 */
#include "gameplay/level/detect_the_carand_btn.h"

#include "platform/engine/inspector.h"

namespace game {

// Trigger events only report changes, so the button needs a known state first.
void DetectTheCarandBtn::onStart() { GoInsidertheCarBtn->setActive(false); }

void DetectTheCarandBtn::onTriggerEnter(const engine::TriggerEvent& event) {
    if (event.otherTag == "PlayerCollider") GoInsidertheCarBtn->setActive(true);
}

void DetectTheCarandBtn::onTriggerExit(const engine::TriggerEvent& event) {
    if (event.otherTag == "PlayerCollider") GoInsidertheCarBtn->setActive(false);
}

void DetectTheCarandBtn::describe(engine::Inspector& in) { in.field("GoInsidertheCarBtn", GoInsidertheCarBtn); }

}  // namespace game
