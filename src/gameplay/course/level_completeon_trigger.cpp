/*
 * Looks up the controller once at start, so one must exist by then, and reports completion to it
 * when a collider tagged "PlayerCollider" enters; other tags do nothing.
 */
#include "gameplay/course/level_completeon_trigger.h"

#include "gameplay/level/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void LevelCompleteonTrigger::onStart() { GPController = engine().findObjectOfType<GameController>(); }

void LevelCompleteonTrigger::onTriggerEnter(const engine::TriggerEvent& event) {
    if (event.otherTag == "PlayerCollider") GPController->LevelCompleted();
}

void LevelCompleteonTrigger::describe(engine::Inspector& in) { in.field("GPController", GPController); }

}  // namespace game
