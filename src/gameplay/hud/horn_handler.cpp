/*
 * Polls the key and the button once per update and acts only when their combined state changes, so
 * passing from one to the other without a gap leaves the sound running.
 */
#include "gameplay/hud/horn_handler.h"

#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/inspector.h"
#include "platform/engine/log.h"
#include "platform/ui/ui_system.h"

namespace game {

void HornHandler::onStart() { HornSound = entity().requireComponent<engine::SoundSource>(); }

void HornHandler::onUpdate() {
    const bool now = held();
    // Without this, play() would be called again on each update of a long press.
    if (now == held_) return;
    held_ = now;
    if (now) PlayHornSound();
    else StopHornSound();
}

// Hidden with the driving controls, the horn is let go; a press that outlasts that sounds it again.
void HornHandler::onDisable() { held_ = false; }

bool HornHandler::held() const {
    if (!key.empty() && engine().input().action(key)) return true;
    // A button that stops being interactable counts as released, even with the pointer still on
    // it.
    if (!button || !button->isInteractable() || !engine().services().has<engine::UiSystem>()) return false;
    // Compares identity: a press on another control does not count.
    return engine().services().get<engine::UiSystem>().pressed() == button.get();
}

void HornHandler::PlayHornSound() { HornSound->play(); }

void HornHandler::StopHornSound() { HornSound->stop(); }

void HornHandler::OnPointerDown() { log().info("OnPointerDown"); }

void HornHandler::OnPointerUp() { log().info("OnPointerup"); }

void HornHandler::describe(engine::Inspector& in) {
    in.field("HornSound", HornSound);
    in.field("button", button);
    in.field("key", key);
    in.op("PlayHornSound", &HornHandler::PlayHornSound);
    in.op("StopHornSound", &HornHandler::StopHornSound);
    in.op("OnPointerDown", &HornHandler::OnPointerDown);
    in.op("OnPointerup", &HornHandler::OnPointerUp);
}

}  // namespace game
