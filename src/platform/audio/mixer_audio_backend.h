#pragma once
// The backend that makes the sound, through SDL2_mixer: each sounding voice has a mixer channel of its
// own, heard at its volume times the master volume. With no sound card it plays to SDL's dummy device,
// which keeps real time in silence, so voices still end when their clips do.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/mixer_chunk_cache.h"

namespace engine {

class Log;

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the default sound device, or the dummy one with a warning when there is none. When not even
    // that opens it says so in one warning and returns nullptr: play on a SilentAudioBackend then.
    // The mixer is one per process: opening a second backend while one is open throws EngineError.
    static std::unique_ptr<MixerAudioBackend> open(Log& log);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    // A looping voice is read through a resampling effect of its channel, at the rate set here.
    void setRate(VoiceId voice, float rate) override;
    // Through the mixer's panning effect of the voice's channel, after its resampling.
    void setPan(VoiceId voice, float pan) override;
    bool isSounding(VoiceId voice) const override;
    void setMasterVolume(float volume) override;
    // The device keeps the time; this only lets go of the clips of voices that have ended.
    void advance(double realSeconds) override;

    // The SDL audio driver in use: "pulseaudio", "alsa", "dummy", "disk", ...
    std::string driver() const;

private:
    struct Voice {
        int channel = -1;
        std::uint32_t endsBefore = 0;  // the channel's count of ended plays when this voice started
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
    };

    explicit MixerAudioBackend(Log& log);
    bool sounds(VoiceId id, const Voice& voice) const;
    int freeChannel();
    void followRate(int channel, const AudioClip& clip);
    int mixerVolume(float volume) const;
    void forgetEnded();

    Log& log_;
    MixerChunkCache chunks_;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelVoice_;  // the voice each channel last started
    VoiceId nextVoice_ = 1;
    float masterVolume_ = 1;
    bool warnedFull_ = false;
    bool resamples_ = false;  // the device takes the 16-bit samples the resampler writes
};

}  // namespace engine
