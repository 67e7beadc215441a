#pragma once
// What makes the sound: voices started from clips, each with its own volume, under one master volume.
// The SDL2_mixer backend plays them; the silent one only keeps time, for tests and machines without sound.
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace engine {

// A started voice; 0 is never a voice, so it can stand for "none".
using VoiceId = std::uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Volumes are 0..1. The backend keeps the clip alive while the voice sounds.
    virtual VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    // Stopping or changing a voice that has already ended does nothing.
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // How fast a looping voice plays its clip: 2 is twice as fast and an octave up, 1 its own pace. A voice
    // that does not loop keeps its clip's pace, since its end is timed by the clip's length.
    virtual void setRate(VoiceId voice, float rate) = 0;
    // Where the voice is heard between the speakers: -1 the left one only, 0 both alike, 1 the right one.
    virtual void setPan(VoiceId voice, float pan) = 0;
    virtual bool isSounding(VoiceId voice) const = 0;
    // Scales every voice, present and future.
    virtual void setMasterVolume(float volume) = 0;

    // Moves the voices on by real time. A backend fed by a sound card keeps its own time, so by default
    // this does nothing.
    virtual void advance(double /*realSeconds*/) {}
};

}  // namespace engine
