/*
 * Holds the volume settings and non-owning lists of sources and listeners, so each must be removed
 * before it dies. Listener and master volume reach the backend as one product, while a group's
 * volume is left to the sources in that group. The listener list is in order of enabling, and its
 * last entry gives the pose.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/engine_error.h"
#include "platform/engine/transform.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) throw EngineError("AudioSystem needs a backend (a SilentAudioBackend where there is no sound card)");
    applyVolume();
}

AudioSystem::~AudioSystem() {
    // Sources and listeners may outlive the system when the app tears down the engine last; they must not
    // call back.
    for (SoundSource* source : sources_) source->forgetSystem();
    for (AudioListener* listener : listeners_) listener->system_ = nullptr;
}

void AudioSystem::setListenerVolume(float volume) {
    // std::clamp would let nan through, as every comparison with it is false, so it is refused
    // before anything is stored.
    if (std::isnan(volume)) throw EngineError("the listener volume must be a number in 0..1, got nan");
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

void AudioSystem::setMasterVolume(float volume) {
    if (std::isnan(volume)) throw EngineError("the master volume must be a number in 0..1, got nan");
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

void AudioSystem::setGroupVolume(SoundGroup group, float volume) {
    if (std::isnan(volume)) throw EngineError("a group's volume must be a number in 0..1, got nan");
    groupVolumes_[static_cast<std::size_t>(group)] = std::clamp(volume, 0.0f, 1.0f);
    for (SoundSource* source : sources_)
        if (source->group() == group) source->applyVolume();
}

std::optional<AudioSystem::Pose> AudioSystem::listenerPose() const {
    if (listeners_.empty()) return std::nullopt;
    const Transform& ears = listeners_.back()->transform();
    return Pose{ears.position(), ears.rotation()};
}

// Either volume at 0 mutes everything; 0.5 and 0.5 give the backend 0.25.
void AudioSystem::applyVolume() { backend_->setMasterVolume(listenerVolume_ * masterVolume_); }

void AudioSystem::add(SoundSource& source) {
    // A source added twice keeps its first place.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::remove(SoundSource& source) { std::erase(sources_, &source); }

void AudioSystem::addListener(AudioListener& listener) {
    // A listener added again moves to the end and so becomes the one heard from; when it leaves,
    // the one before it takes over.
    std::erase(listeners_, &listener);
    listeners_.push_back(&listener);
}

void AudioSystem::removeListener(AudioListener& listener) { std::erase(listeners_, &listener); }

}  // namespace engine
