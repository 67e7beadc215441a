/*
 * Turns the stored sound flag into a listener volume, a button picture and a caption, and flips
 * them all on a press. Restoring reads the flag and only a press writes it, so the restore has to
 * run first for Value to match the store.
 */
#include "menus/kit/mute_audio.h"

#include "frame/pref_keys.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/icons.h"
#include "platform/ui/image.h"

namespace game {

void MuteAudio::restoreStoredState() {
    const bool soundOn = PrefKeys::AudioState.get(engine().services().get<engine::PrefsStore>()) != 0;
    engine().services().get<engine::AudioSystem>().setListenerVolume(soundOn ? 1 : 0);
    Value = soundOn;
    show(soundOn);
}

// The new state comes from Value, not from the store: with Value true, a press gives volume 0, the
// muted picture and a stored 0.
void MuteAudio::ChangeSoundSettings() {
    const bool soundOn = !Value;
    engine().services().get<engine::AudioSystem>().setListenerVolume(soundOn ? 1 : 0);
    show(soundOn);
    PrefKeys::AudioState.set(engine().services().get<engine::PrefsStore>(), soundOn ? 1 : 0);
    Value = soundOn;
}

void MuteAudio::show(bool soundOn) {
    SoundBtn->requireComponent<engine::Image>().sprite = soundOn ? HighSound : MuteSound;
    if (SoundLabel)
        SoundLabel->text = std::string(soundOn ? engine::icons::kSoundOn : engine::icons::kSoundOff) + (soundOn ? "  Sound on" : "  Sound off");
}

void MuteAudio::describe(engine::Inspector& in) {
    in.field("HighSound", HighSound);
    in.field("MuteSound", MuteSound);
    in.field("SoundBtn", SoundBtn);
    in.field("Value", Value);
    in.field("SoundLabel", SoundLabel);
    in.op("ChangeSoundSettings", &MuteAudio::ChangeSoundSettings);
}

}  // namespace game
