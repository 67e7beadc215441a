/*
 * Reacts to the vehicle's tag alone, so other colliders leave the pick-up in place. The sound is
 * played through the shared controller rather than this entity, which is switched off straight
 * afterwards.
 */
#include "gameplay/course/objects_disabler_afer_player_collision.h"

#include "gameplay/level/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "sound/sound_and_music_controller.h"

namespace game {

void ObjectsDisablerAferPlayerCollision::onStart() { GPController = engine().findObjectOfType<GameController>(); }

void ObjectsDisablerAferPlayerCollision::onTriggerEnter(const engine::TriggerEvent& event) {
    if (event.otherTag != "PlayerCar") return;
    SoundAndMusicController::Instance->PlayKeyHitSound();
    entity().setActive(false);
}

void ObjectsDisablerAferPlayerCollision::describe(engine::Inspector& in) { in.field("GPController", GPController); }

}  // namespace game
