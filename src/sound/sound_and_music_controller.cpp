/*
 * Keeps one controller across scenes and drives its sound sources. Music takes two steps: a Set
 * call picks a clip and its pause behaviour, then PlayMusic starts it. Effects go through one
 * helper that checks the sound preference first, which the music calls here do not do.
 */
#include "sound/sound_and_music_controller.h"

#include "frame/pref_keys.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/device/random_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"

namespace game {

void SoundAndMusicController::onStart() {
    // Start order decides: whoever finds Instance empty keeps the role, and its entity must
    // survive scene loads for the reference to stay useful.
    if (!Instance) {
        Instance = this;
        engine().dontDestroyOnLoad(entity());
    } else {
        // This destroys the controller's own entity, so no member may be touched after it.
        engine().destroyNow(entity());
    }
}

void SoundAndMusicController::describe(engine::Inspector& in) {
    in.readOnly("Instance", Instance);
    in.readOnly("mainMenuMusic", mainMenuMusic);
    in.readOnly("gameplayMusic", gameplayMusic);
    in.field("Music", Music);
    in.field("KeyHit", KeyHit);
    in.field("buttonClick", buttonClick);
    in.field("missionFailed", missionFailed);
    in.field("missionCompleted", missionCompleted);
    in.op("SetMainMenuMusic", &SoundAndMusicController::SetMainMenuMusic);
    in.op("SetGameplayMusic", &SoundAndMusicController::SetGameplayMusic);
    in.op("PlayMusic", &SoundAndMusicController::PlayMusic);
    in.op("MuteMusic", &SoundAndMusicController::MuteMusic);
    in.op("PlayButtonPressedSound", &SoundAndMusicController::PlayButtonPressedSound);
    in.op("PlayKeyHitSound", &SoundAndMusicController::PlayKeyHitSound);
    in.op("PlayMissionFailSound", &SoundAndMusicController::PlayMissionFailSound);
    in.op("PlayMissionCompleteSound", &SoundAndMusicController::PlayMissionCompleteSound);
}

// The menus' music plays on under their dialogs; a level's music fades out while the level stands (paused,
// or over) and back in when it runs again.
void SoundAndMusicController::SetMainMenuMusic() {
    pickTrack(mainMenuMusic);
    // Set on both paths, since one Music source serves menus and levels and would otherwise keep
    // the behaviour of the previous screen.
    Music->setPausesWithGame(false);
}

void SoundAndMusicController::SetGameplayMusic() {
    pickTrack(gameplayMusic);
    Music->setPausesWithGame(true, kLevelMusicFade);
}

// Needs a track picked beforehand, because the Music source is created with a null clip.
void SoundAndMusicController::PlayMusic() { Music->play(); }

void SoundAndMusicController::MuteMusic() { Music->stop(); }

void SoundAndMusicController::PlayButtonPressedSound() { playEffect(buttonClick); }

void SoundAndMusicController::PlayKeyHitSound() { playEffect(KeyHit); }

void SoundAndMusicController::PlayMissionFailSound() { playEffect(missionFailed); }

void SoundAndMusicController::PlayMissionCompleteSound() { playEffect(missionCompleted); }

// The list must hold at least one track, as the pick is used as an index straight away. With 2
// tracks it has to be 0 or 1, so the upper bound passed to range counts as exclusive.
void SoundAndMusicController::pickTrack(const engine::SceneList<std::shared_ptr<engine::AudioClip>>& tracks) {
    // No memory of the last pick: the same track may come twice in a row.
    int pick = engine().services().get<engine::RandomSource>().range(0, tracks.size());
    Music->setClip(tracks[pick]);
}

void SoundAndMusicController::playEffect(const engine::Ref<engine::SoundSource>& effect) {
    // Read at each call, so a changed setting holds from the next effect on. Any value other than
    // 1 means silence.
    if (PrefKeys::Sound.get(engine().services().get<engine::PrefsStore>()) != 1) return;
    effect->playOneShot(effect->clip(), 1.0f);
}

}  // namespace game
