#include "platform/audio/sound_source.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/value_check.h"

namespace engine {

SoundSource::~SoundSource() { release(); }

void SoundSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (system_ && voice_) system_->backend().stop(voice_);
    voice_ = 0;
    clip_ = std::move(clip);
}

void SoundSource::setVolume(float volume) {
    checkValue(*this, !std::isnan(volume), "the volume must be a number in 0..1", volume);
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

void SoundSource::setPitch(float pitch) {
    checkValue(*this, !std::isnan(pitch), "the pitch must be a number", pitch);
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (system_ && voice_) system_->backend().setRate(voice_, pitch_);
}

void SoundSource::setMute(bool mute) {
    mute_ = mute;
    applyVolume();
}

void SoundSource::setPausesWithGame(bool pauses) {
    pausesWithGame_ = pauses;
    followGameTime();
}

void SoundSource::play() {
    if (!canPlay(clip_, "play")) return;
    if (voice_) system().backend().stop(voice_);
    voice_ = startVoice(clip_, 1, loop_);
    if (pitch_ != 1) system().backend().setRate(voice_, pitch_);
}

void SoundSource::stop() {
    if (!system_) return;
    AudioBackend& backend = system_->backend();
    if (voice_) backend.stop(voice_);
    for (const OneShot& shot : oneShots_) backend.stop(shot.voice);
    voice_ = 0;
    oneShots_.clear();
}

void SoundSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    checkValue(*this, !std::isnan(volumeScale), "the one-shot volume scale must be a number", volumeScale);
    if (!canPlay(clip, "playOneShot")) return;
    // Ended one-shots are dropped here, so the list stays as short as what is still sounding.
    AudioBackend& backend = system().backend();
    std::erase_if(oneShots_, [&](const OneShot& shot) { return !backend.isSounding(shot.voice); });
    oneShots_.push_back({startVoice(std::move(clip), volumeScale, false), volumeScale});
}

bool SoundSource::isPlaying() const { return system_ && voice_ && system_->backend().isSounding(voice_); }

void SoundSource::onEnable() {
    // Without audio (tests of other modules, say) the source stays silent until something tries to play.
    if (engine().services().has<AudioSystem>()) system();
}

void SoundSource::onDisable() { release(); }

void SoundSource::onUpdate() { followGameTime(); }

void SoundSource::followGameTime() {
    const bool stands = pausesWithGame_ && engine().clock().timeStands();
    if (stands == gameStands_) return;
    gameStands_ = stands;
    applyVolume();
}

void SoundSource::summarize(nlohmann::json& summary) const {
    summary["sound"] = {
        {"clip", clip_ ? nlohmann::json(clip_->name()) : nlohmann::json(nullptr)},
        {"playing", isPlaying()},
        {"plays", plays_},
    };
}

bool SoundSource::canPlay(const std::shared_ptr<AudioClip>& clip, const char* operation) {
    if (!isActiveAndEnabled()) {
        log().warning(where() + " cannot " + operation + ": the source is disabled or its entity is inactive");
        return false;
    }
    if (!clip) {
        log().warning(where() + " has no clip to " + operation + " (forgot to set one?)");
        return false;
    }
    return true;
}

AudioSystem& SoundSource::system() {
    if (!system_) {
        system_ = &engine().services().get<AudioSystem>();
        system_->add(*this);
    }
    return *system_;
}

VoiceId SoundSource::startVoice(std::shared_ptr<AudioClip> clip, float volumeScale, bool loop) {
    ++plays_;
    return system().backend().start(std::move(clip), heardVolume(volumeScale), loop);
}

float SoundSource::heardVolume(float volumeScale) const {
    return mute_ || gameStands_ ? 0.0f : std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
}

void SoundSource::applyVolume() {
    if (!system_) return;
    AudioBackend& backend = system_->backend();
    if (voice_) backend.setVolume(voice_, heardVolume(1));
    for (const OneShot& shot : oneShots_) backend.setVolume(shot.voice, heardVolume(shot.volumeScale));
}

void SoundSource::release() {
    stop();
    if (system_) system_->remove(*this);
    system_ = nullptr;
}

void SoundSource::forgetSystem() {
    system_ = nullptr;
    voice_ = 0;
    oneShots_.clear();
}

std::string SoundSource::where() const { return std::string(typeName()) + " on '" + entity().name() + "'"; }

}  // namespace engine
