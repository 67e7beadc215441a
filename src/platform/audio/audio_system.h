#pragma once
// The audio service scripts reach through the engine's services: it owns the backend, the listener volume
// that scales everything heard (the game's sound switch), the player's master volume that scales it again,
// and the list of enabled sound sources.
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace engine {

class SoundSource;

class AudioSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& backend() const { return *backend_; }

    float listenerVolume() const { return listenerVolume_; }
    // Clamped to 0..1; applies at once to every voice, sounding or not yet started.
    void setListenerVolume(float volume);

    float masterVolume() const { return masterVolume_; }
    // Clamped to 0..1; applies at once, as the listener volume does, and leaves the listener volume alone.
    void setMasterVolume(float volume);

    // Called by the frame loop with each frame's real delta: sound runs on real time, whatever the time scale.
    void advance(double realSeconds) { backend_->advance(realSeconds); }

    // The sources whose entities are active and that are enabled, in the order they came up.
    const std::vector<SoundSource*>& sources() const { return sources_; }

private:
    friend class SoundSource;
    void add(SoundSource& source);
    void remove(SoundSource& source);

    std::unique_ptr<AudioBackend> backend_;
    void applyVolume();

    float listenerVolume_ = 1;
    float masterVolume_ = 1;
    std::vector<SoundSource*> sources_;
};

}  // namespace engine
