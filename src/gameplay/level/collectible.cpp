/*
 * Counts pickups across all instances through the static `collected`, which
 * GameController::onCreate sets back to 0 for each run. A trigger by the player's car raises the
 * count, refreshes the label and may schedule the level's completion.
 */
#include "gameplay/level/collectible.h"

#include <string>

#include "gameplay/level/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

namespace {
constexpr double kCompleteDelay = 0.5;
}

// Found here because onStart already writes to the label through it.
void Collectible::onCreate() { gController = engine().findObjectOfType<GameController>(); }

void Collectible::onStart() { showCount(); }

void Collectible::onTriggerEnter(const engine::TriggerEvent& event) {
    if (event.otherTag != "PlayerCar") return;
    ++collected;
    showCount();
    gController->CheckpointSound();
    // Equality, not "at least", so a pickup beyond the total does not schedule completion again.
    if (collected == total) invoke(&Collectible::LevelComplete, kCompleteDelay);
}

void Collectible::LevelComplete() { gController->LevelCompleted(); }

void Collectible::showCount() {
    gController->CollectibleText->text = std::to_string(collected) + " / " + std::to_string(total);
}

void Collectible::describe(engine::Inspector& in) {
    in.field("total", total);
    in.field("collected", collected);
    in.field("gController", gController);
    in.op("LevelComplete", &Collectible::LevelComplete);
}

}  // namespace game
