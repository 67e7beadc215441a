/*
 * Uses one method both to apply the sound state and to flip the switch. Between calls, Value holds
 * the state that the next call will bring, true for muted, and not the present one.
 */
#include "menus/kit/gp_sound_settings.h"

#include "frame/pref_keys.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"

namespace game {

void GPSoundSettings::onStart() {
    // Any stored value but 1 counts as muted, and the call below rewrites it as 0.
    Value = PrefKeys::AudioState.get(engine().services().get<engine::PrefsStore>()) != 1;
    ChangeSoundSettings();
}

void GPSoundSettings::ChangeSoundSettings() {
    engine().services().get<engine::AudioSystem>().setListenerVolume(Value ? 0 : 1);
    PrefKeys::AudioState.set(engine().services().get<engine::PrefsStore>(), Value ? 0 : 1);
    MuteBtnSprite->setActive(Value);
    LoudBtnSprite->setActive(!Value);
    // With 1 stored, the call from onStart sets full volume and leaves Value true, so the first
    // press mutes.
    Value = !Value;
}

void GPSoundSettings::describe(engine::Inspector& in) {
    in.field("Value", Value);
    in.field("MuteBtnSprite", MuteBtnSprite);
    in.field("LoudBtnSprite", LoudBtnSprite);
    in.op("ChangeSoundSettings", &GPSoundSettings::ChangeSoundSettings);
}

}  // namespace game
