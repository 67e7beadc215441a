/*
 * Turns a source's settings into calls on the audio system's backend. The source joins the system
 * through system(), when enabled or at its first play, and leaves it in release(). Loudness is
 * worked out in heardVolume(), and whatever changes a part of it calls applyVolume() to pass the
 * result to the voices. Each update moves two of those parts, the fade while game time stands and
 * the mix for the listener's place. A voice_ of 0 means there is no main voice.
 */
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
    // Setting the same clip again leaves the main voice running. A change of clip stops that voice
    // only; one-shots play on.
    if (clip == clip_) return;
    if (system_ && voice_) system_->backend().stop(voice_);
    voice_ = 0;
    clip_ = std::move(clip);
}

void SoundSource::setVolume(float volume) {
    // NaN has to be caught here because std::clamp would let it through; infinities simply clamp.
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

void SoundSource::setPausesWithGame(bool pauses, float fadeSeconds) {
    checkValue(*this, std::isfinite(fadeSeconds) && fadeSeconds >= 0, "the pause fade must be 0 or more seconds",
               fadeSeconds);
    pausesWithGame_ = pauses;
    pauseFade_ = fadeSeconds;
    // A source that stops pausing with the game is heard at once; one that starts waits for its fade.
    if (!pauses) hushed_ = 0;
    followGameTime();
    // Needed even after followGameTime(), which returns without touching the voices when hushed_
    // was just set to the wanted 0.
    applyVolume();
}

void SoundSource::setGroup(SoundGroup group) {
    group_ = group;
    applyVolume();
}

void SoundSource::setSpatial(bool spatial) {
    spatial_ = spatial;
    followListener();
}

void SoundSource::play() {
    if (!canPlay(clip_, "play")) return;
    if (voice_) system().backend().stop(voice_);
    // Before the voice starts, since startVoice() takes its first gain and pan from mix_.
    followListener();
    voice_ = startVoice(clip_, 1, loop_);
    if (pitch_ != 1) system().backend().setRate(voice_, pitch_);
}

void SoundSource::stop() {
    // Without a system no voice can be sounding, and stopping is no reason to join one.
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
    followListener();
    // The scale is kept with the voice so that applyVolume() can work out its loudness again
    // later.
    oneShots_.push_back({startVoice(std::move(clip), volumeScale, false), volumeScale});
}

// voice_ keeps its id after the clip runs out, so the backend has to be asked.
bool SoundSource::isPlaying() const { return system_ && voice_ && system_->backend().isSounding(voice_); }

void SoundSource::onEnable() {
    // Without audio (tests of other modules, say) the source stays silent until something tries to play.
    if (engine().services().has<AudioSystem>()) system();
}

void SoundSource::onDisable() { release(); }

void SoundSource::onUpdate() {
    followGameTime();
    followListener();
}

void SoundSource::followGameTime() {
    const float wanted = pausesWithGame_ && engine().clock().timeStands() ? 1.0f : 0.0f;
    if (hushed_ == wanted) return;
    // With a fade of 0.5 s, a frame of 0.1 s moves hushed_ by 0.2, so the whole fade takes five
    // frames; a fade of 0 gets there in one step.
    const auto step = pauseFade_ > 0 ? static_cast<float>(engine().clock().realDeltaTime()) / pauseFade_ : 1.0f;
    // min and max stop at the target exactly, which lets the equality test above end the fade.
    hushed_ = wanted > hushed_ ? std::min(wanted, hushed_ + step) : std::max(wanted, hushed_ - step);
    applyVolume();
}

void SoundSource::followListener() {
    const SpatialMix before = mix_;
    // The default mix stands when the source is not spatial, has no system or there is no
    // listener.
    mix_ = {};
    if (spatial_ && system_)
        if (const auto ears = system_->listenerPose())
            mix_ = SpatialMix::heard(ears->position, ears->rotation, transform().position());
    // Small changes are not worth a call into the mixer each frame.
    constexpr float kHeardStep = 0.005f;
    // Reaching or leaving zero is passed on however small the step, so a source going out of
    // earshot falls fully silent.
    if (std::abs(mix_.gain - before.gain) > kHeardStep || (mix_.gain == 0) != (before.gain == 0)) applyVolume();
    if (std::abs(mix_.pan - before.pan) > kHeardStep || (mix_.pan == 0) != (before.pan == 0)) {
        if (voice_) applyPan(voice_);
        for (const OneShot& shot : oneShots_) applyPan(shot.voice);
    }
}

void SoundSource::applyPan(VoiceId voice) {
    if (system_) system_->backend().setPan(voice, mix_.pan);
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

// Joins on the first call and returns the kept pointer afterwards, so the source is added once
// until release() or forgetSystem() clears it.
AudioSystem& SoundSource::system() {
    if (!system_) {
        system_ = &engine().services().get<AudioSystem>();
        system_->add(*this);
    }
    return *system_;
}

VoiceId SoundSource::startVoice(std::shared_ptr<AudioClip> clip, float volumeScale, bool loop) {
    ++plays_;
    // system() must run before heardVolume(), which gives 0 while system_ is null.
    AudioBackend& backend = system().backend();
    const VoiceId voice = backend.start(std::move(clip), heardVolume(volumeScale), loop);
    if (mix_.pan != 0) applyPan(voice);
    return voice;
}

float SoundSource::heardVolume(float volumeScale) const {
    if (mute_ || !system_) return 0;
    // Volume 0.8, scale 0.5, half hushed, gain 1 and group volume 0.5 give 0.1. Only the product
    // is clamped, so a scale above 1 can make up for a low volume.
    const float heard = volume_ * volumeScale * (1 - hushed_) * mix_.gain * system_->groupVolume(group_);
    return std::clamp(heard, 0.0f, 1.0f);
}

void SoundSource::applyVolume() {
    if (!system_) return;
    AudioBackend& backend = system_->backend();
    if (voice_) backend.setVolume(voice_, heardVolume(1));
    for (const OneShot& shot : oneShots_) backend.setVolume(shot.voice, heardVolume(shot.volumeScale));
}

void SoundSource::release() {
    // Comes first, because stop() does nothing once system_ is cleared. A second release(), as
    // when destruction follows disabling, finds no system and changes nothing.
    stop();
    if (system_) system_->remove(*this);
    system_ = nullptr;
}

// Drops the voice ids without calling the backend or remove(); the next system() call joins
// afresh.
void SoundSource::forgetSystem() {
    system_ = nullptr;
    voice_ = 0;
    oneShots_.clear();
}

std::string SoundSource::where() const { return std::string(typeName()) + " on '" + entity().name() + "'"; }

}  // namespace engine
