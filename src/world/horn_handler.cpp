/*
 * Polls the input layer each frame and turns a press or release of the configured key into play or
 * stop on the entity's sound source. The same two actions are offered to the inspector, so they
 * work without a key.
 */
#include "world/horn_handler.h"

#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/inspector.h"
#include "platform/engine/log.h"

namespace game {

// Fetched once here, because both actions use the source without checking it.
void HornHandler::onStart() { HornSound = entity().requireComponent<engine::SoundSource>(); }

void HornHandler::onUpdate() {
    if (key.empty()) return;
    // Press is handled before release, so a frame that reports both ends silent.
    if (engine().input().actionDown(key)) PlayHornSound();
    if (engine().input().actionUp(key)) StopHornSound();
}

void HornHandler::PlayHornSound() { HornSound->play(); }

void HornHandler::StopHornSound() { HornSound->stop(); }

void HornHandler::OnPointerDown() { log().error("OnPointerDown"); }

void HornHandler::OnPointerUp() { log().error("OnPointerup"); }

void HornHandler::describe(engine::Inspector& in) {
    in.field("HornSound", HornSound);
    in.field("key", key);
    in.op("PlayHornSound", &HornHandler::PlayHornSound);
    in.op("StopHornSound", &HornHandler::StopHornSound);
    in.op("OnPointerDown", &HornHandler::OnPointerDown);
    in.op("OnPointerup", &HornHandler::OnPointerUp);
}

}  // namespace game
