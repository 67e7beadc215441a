/*
 * Offers ButtonClick to the scene under its name and passes it on to the one shared sound
 * controller.
 */
#include "menus/garage/garage_click_sound.h"

#include "platform/engine/inspector.h"
#include "sound/sound_and_music_controller.h"

namespace game {

void GarageClickSound::describe(engine::Inspector& in) { in.op("ButtonClick", &GarageClickSound::ButtonClick); }

void GarageClickSound::ButtonClick() { SoundAndMusicController::Instance->PlayButtonPressedSound(); }

}  // namespace game
