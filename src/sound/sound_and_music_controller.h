#pragma once
// The one player of background music and feedback sounds (button press, key pickup, mission failed,
// mission completed). The first controller to run registers itself and lives for the whole run; a later
// copy removes itself, so scene loads never interrupt the music.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"

namespace game {

class SoundAndMusicController : public engine::SceneScript {
public:
    static inline engine::Ref<SoundAndMusicController> Instance;
    static constexpr float kLevelMusicFade = 0.5f;  // real seconds

    engine::SceneList<std::shared_ptr<engine::AudioClip>> mainMenuMusic;
    engine::SceneList<std::shared_ptr<engine::AudioClip>> gameplayMusic;
    engine::Ref<engine::SoundSource> Music;
    engine::Ref<engine::SoundSource> KeyHit;
    engine::Ref<engine::SoundSource> buttonClick;
    engine::Ref<engine::SoundSource> missionFailed;
    engine::Ref<engine::SoundSource> missionCompleted;

    void onStart() override;
    void describe(engine::Inspector& in) override;

    // Picks a random track for Music without starting it. A gameplay track goes quiet while game time
    // stands, fading over kLevelMusicFade; a menu track plays on.
    void SetMainMenuMusic();
    void SetGameplayMusic();
    void PlayMusic();
    void MuteMusic();

    // One-shots that overlap earlier ones, heard only while "Sound" is 1.
    void PlayButtonPressedSound();
    void PlayKeyHitSound();
    void PlayMissionFailSound();
    void PlayMissionCompleteSound();

private:
    void pickTrack(const engine::SceneList<std::shared_ptr<engine::AudioClip>>& tracks);
    void playEffect(const engine::Ref<engine::SoundSource>& effect);
};

}  // namespace game
