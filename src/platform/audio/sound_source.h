#pragma once
// A component that plays clips from its entity: one main voice that play() restarts, and one-shots that
// overlap it. Disabling the source, deactivating its entity or destroying it silences all of them.
// Sound needs the AudioSystem service; the loop flag takes effect at the next play(). Its loudness follows
// the player's volume of its group (effects unless told it is music), and a spatial source is heard from
// the listener's place: quieter far off, panned to its side (see SpatialMix).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/spatial_mix.h"
#include "platform/engine/scene_script.h"

namespace engine {

class SoundSource : public SceneScript {
public:
    ~SoundSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the main voice, which was playing the old one.
    void setClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void setVolume(float volume);
    // How fast the main voice plays while it loops: 2 is twice as fast and an octave up. Clamped to
    // kMinPitch..kMaxPitch; a voice that does not loop, and every one-shot, keeps its clip's own pitch.
    static constexpr float kMinPitch = 0.1f, kMaxPitch = 4;
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    // A muted source keeps playing, unheard.
    bool mute() const { return mute_; }
    void setMute(bool mute);
    // A sound of the game world (an engine, a siren, a horn) or a level's music rather than of the
    // interface: while game time stands it goes on unheard, and it is heard again where it has got to once
    // game time runs. It fades out and in again over `fadeSeconds` of real time, or at once with 0.
    void setPausesWithGame(bool pauses, float fadeSeconds = 0);
    SoundGroup group() const { return group_; }
    void setGroup(SoundGroup group);
    // Heard from the listener's place, as a sound of the world; the interface's sounds are not.
    bool spatial() const { return spatial_; }
    void setSpatial(bool spatial);
    // How the listener hears it now: always the whole of it, in the middle, unless it is spatial.
    const SpatialMix& spatialMix() const { return mix_; }

    // Starts the clip from its beginning, stopping the main voice if it was sounding.
    void play();
    // Stops the main voice and every one-shot.
    void stop();
    // Plays `clip` once beside the main voice, at this source's volume times `volumeScale`.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

    // True while the main voice sounds.
    bool isPlaying() const;
    // Every voice started so far, one-shots included.
    int plays() const { return plays_; }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void summarize(nlohmann::json& summary) const override;

private:
    friend class AudioSystem;

    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };

    bool canPlay(const std::shared_ptr<AudioClip>& clip, const char* operation);
    AudioSystem& system();
    VoiceId startVoice(std::shared_ptr<AudioClip> clip, float volumeScale, bool loop);
    float heardVolume(float volumeScale) const;
    void applyVolume();
    void applyPan(VoiceId voice);
    void followGameTime();
    void followListener();
    void release();
    void forgetSystem();
    std::string where() const;

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    bool pausesWithGame_ = false;
    float pauseFade_ = 0;  // real seconds
    float hushed_ = 0;     // how far it has faded out as game time stands: 0 heard, 1 unheard
    SoundGroup group_ = SoundGroup::Effects;
    bool spatial_ = false;
    SpatialMix mix_;
    int plays_ = 0;
    AudioSystem* system_ = nullptr;  // set while this source is in the system's list
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
