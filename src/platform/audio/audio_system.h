#pragma once
// The audio service scripts reach through the engine's services: it owns the backend, the listener volume
// that scales everything heard (the game's sound switch), the player's master volume that scales it again,
// the player's volumes of the music and of the effects (every sound that is not music), the list of
// enabled sound sources and the listeners whose place spatial sources are heard from.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/engine/quat.h"
#include "platform/engine/vec3.h"

namespace engine {

class AudioListener;
class SoundSource;

// What a source's sound is, for the player's volume of it.
enum class SoundGroup { Effects, Music };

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

    float groupVolume(SoundGroup group) const { return groupVolumes_[static_cast<std::size_t>(group)]; }
    // Clamped to 0..1; applies at once to the group's sources, sounding or not yet started.
    void setGroupVolume(SoundGroup group, float volume);

    // Where spatial sources are heard from: the listener enabled last, or nothing when none is.
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    std::optional<Pose> listenerPose() const;

    // Called by the frame loop with each frame's real delta: sound runs on real time, whatever the time scale.
    void advance(double realSeconds) { backend_->advance(realSeconds); }

    // The sources whose entities are active and that are enabled, in the order they came up.
    const std::vector<SoundSource*>& sources() const { return sources_; }

private:
    friend class SoundSource;
    friend class AudioListener;
    void add(SoundSource& source);
    void remove(SoundSource& source);
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);

    std::unique_ptr<AudioBackend> backend_;
    void applyVolume();

    float listenerVolume_ = 1;
    float masterVolume_ = 1;
    std::array<float, 2> groupVolumes_{1, 1};
    std::vector<SoundSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

}  // namespace engine
