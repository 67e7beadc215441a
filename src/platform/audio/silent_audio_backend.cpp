/*
 * Keeps voices in a map and moves each along its clip by real time. start() puts a voice in and
 * advance() ages it; stop() or reaching the end takes it out, so being in the map is what sounding
 * means. The setters and stop() ignore ids that are no longer there.
 */
#include "platform/audio/silent_audio_backend.h"

#include <cmath>
#include <iterator>

namespace engine {

bool SilentAudioBackend::sounds(const Voice& voice) {
    // A looping clip of no length would loop forever over nothing; it is as silent as an ended one.
    return voice.loop ? voice.clip->length() > 0 : voice.position < voice.clip->length();
}

VoiceId SilentAudioBackend::start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    VoiceId id = nextVoice_++;
    Voice voice{std::move(clip), volume, loop, 1, 0, 0};
    // A null or zero-length clip stores nothing, yet its id is used up and returned; isSounding()
    // is false for it from the start.
    if (voice.clip && sounds(voice)) voices_.emplace(id, std::move(voice));
    return id;
}

void SilentAudioBackend::stop(VoiceId voice) { voices_.erase(voice); }

void SilentAudioBackend::setVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void SilentAudioBackend::setRate(VoiceId voice, float rate) {
    if (auto it = voices_.find(voice); it != voices_.end() && it->second.loop) it->second.rate = rate;
}

void SilentAudioBackend::setPan(VoiceId voice, float pan) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.pan = pan;
}

bool SilentAudioBackend::isSounding(VoiceId voice) const { return voices_.contains(voice); }

void SilentAudioBackend::advance(double realSeconds) {
    // Negated so that NaN is turned away along with zero and negative times.
    if (!(realSeconds > 0)) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        voice.position += realSeconds * voice.rate;
        // A 2 s loop at 1.5 s and rate 2, advanced by 1 s, reaches 3.5 and wraps to 1.5.
        if (voice.loop) voice.position = std::fmod(voice.position, voice.clip->length());
        it = sounds(voice) ? std::next(it) : voices_.erase(it);
    }
}

std::vector<SilentAudioBackend::Heard> SilentAudioBackend::heard() const {
    std::vector<Heard> out;
    for (const auto& [id, voice] : voices_) out.push_back({voice.clip->name(), voice.volume * masterVolume_, voice.loop, voice.rate, voice.pan});
    return out;
}

}  // namespace engine
