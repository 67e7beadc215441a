#include "platform/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <optional>

#include "platform/engine/engine_error.h"
#include "platform/engine/log.h"

namespace engine {

namespace {

constexpr int kFirstChannels = 32;
// Far more voices than the game ever sounds at once; past this a new voice is dropped with a warning.
constexpr int kMaxChannels = 256;
constexpr int kMixBufferFrames = 1024;  // about 23 ms of latency

std::atomic<bool> gMixerTaken{false};
// How many plays each channel has ended. The mixer reports an end from its own thread, through a callback
// without user data, so the record is global and atomic.
std::array<std::atomic<std::uint32_t>, kMaxChannels> gChannelEnds{};

void SDLCALL countChannelEnd(int channel) {
    if (channel >= 0 && channel < kMaxChannels) gChannelEnds[channel].fetch_add(1, std::memory_order_release);
}

std::uint32_t channelEnds(int channel) { return gChannelEnds[channel].load(std::memory_order_acquire); }

// What each channel's resampling effect reads. The main thread writes the clip's samples while the channel
// is silent, before the effect is registered, and the rate at any time; the position is the audio thread's.
struct ChannelRate {
    std::atomic<float> rate{1};
    const std::int16_t* samples = nullptr;  // the clip's interleaved left/right pairs
    std::size_t frames = 0;
    double position = 0;  // clip frames into the loop
};
std::array<ChannelRate, kMaxChannels> gChannelRates;
int gDeviceFrequency = AudioClip::kSampleRate;
int gDeviceChannels = AudioClip::kChannels;

// Replaces the channel's own copy of the clip by the clip read at its rate. At the clip's own pace on a
// device of the clip's frequency the mixer's copy is exact, so it is left alone and only the place is kept.
void SDLCALL resampleChannel(int channel, void* stream, int bytes, void* /*user*/) {
    ChannelRate& state = gChannelRates[static_cast<std::size_t>(channel)];
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * static_cast<std::size_t>(gDeviceChannels));
    const double step = state.rate.load(std::memory_order_relaxed) * AudioClip::kSampleRate / gDeviceFrequency;
    const auto length = static_cast<double>(state.frames);
    if (step == 1.0) {
        state.position = std::fmod(state.position + static_cast<double>(frames), length);
        return;
    }
    auto* out = static_cast<std::int16_t*>(stream);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const auto at = static_cast<std::size_t>(state.position);
        const std::size_t next = at + 1 == state.frames ? 0 : at + 1;
        const double share = state.position - static_cast<double>(at);
        for (int c = 0; c < gDeviceChannels; ++c) {
            // A mono device hears the left side; extra speakers repeat left and right.
            const std::size_t side = gDeviceChannels == 1 ? 0 : static_cast<std::size_t>(c % 2);
            const double a = state.samples[at * 2 + side], b = state.samples[next * 2 + side];
            *out++ = static_cast<std::int16_t>(std::lround(a + (b - a) * share));
        }
        state.position += step;
        if (state.position >= length) state.position = std::fmod(state.position, length);
    }
}

// Starts the audio subsystem and the mixer on it; the reason when either fails, with nothing left open.
std::optional<std::string> openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string(SDL_GetError());
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, kMixBufferFrames) == 0)
        return std::nullopt;
    std::string reason = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return reason;
}

// The dummy driver is forced through the hint rather than by SDL_AudioInit("dummy") alone: when the
// first start failed, SDL counts the subsystem as stopped, and Mix_OpenAudio would start it again on the
// driver that failed.
std::optional<std::string> openDummyMixer() {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::optional<std::string> failure = openMixer();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return failure;
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(Log& log) {
    if (gMixerTaken.exchange(true))
        throw EngineError("a MixerAudioBackend is already open; destroy it before opening another");
    std::optional<std::string> failure = openMixer();
    if (failure) {
        std::optional<std::string> dummyFailure = openDummyMixer();
        if (dummyFailure) {
            gMixerTaken = false;
            log.warning("no sound device (" + *failure + "), not even SDL's dummy one (" + *dummyFailure +
                        "): the game runs silent");
            return nullptr;
        }
        log.warning("no sound device (" + *failure + "): sound plays to SDL's dummy device, unheard");
    }
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(log));
}

MixerAudioBackend::MixerAudioBackend(Log& log) : log_(log), chunks_(log) {
    channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    Mix_ChannelFinished(countChannelEnd);
    Uint16 format = 0;
    Mix_QuerySpec(&gDeviceFrequency, &format, &gDeviceChannels);
    resamples_ = format == AUDIO_S16SYS && gDeviceChannels > 0;
    if (!resamples_) log_.warning("the sound device's sample format is not 16-bit: looping sounds keep their own pitch");
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    voices_.clear();
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gMixerTaken = false;
}

VoiceId MixerAudioBackend::start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    forgetEnded();
    const VoiceId id = nextVoice_++;
    if (!clip || !(clip->length() > 0)) return id;  // nothing to hear, and nothing to loop over

    Mix_Chunk* chunk = chunks_.chunkFor(clip);
    int loops = loop ? -1 : 0;
    int ticks = -1;
    if (!chunk) {
        // Without sound of its own the clip still lasts as long as it says.
        chunk = chunks_.silence();
        loops = -1;
        if (!loop) ticks = std::max(1, static_cast<int>(std::ceil(clip->length() * 1000)));
    }
    const int channel = freeChannel();
    if (!chunk || channel < 0) return id;

    Mix_Volume(channel, mixerVolume(volume));
    if (loop && clip->hasSamples() && resamples_) followRate(channel, *clip);
    const std::uint32_t endsBefore = channelEnds(channel);
    if (Mix_PlayChannelTimed(channel, chunk, loops, ticks) < 0) {
        log_.warning("audio clip '" + clip->name() + "' could not start (" + Mix_GetError() + ")");
        return id;
    }
    channelVoice_[static_cast<std::size_t>(channel)] = id;
    voices_.emplace(id, Voice{channel, endsBefore, std::move(clip), volume});
    return id;
}

void MixerAudioBackend::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (sounds(voice, it->second)) Mix_HaltChannel(it->second.channel);
    voices_.erase(it);
}

void MixerAudioBackend::setVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !sounds(voice, it->second)) return;
    it->second.volume = volume;
    Mix_Volume(it->second.channel, mixerVolume(volume));
}

void MixerAudioBackend::setRate(VoiceId voice, float rate) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !sounds(voice, it->second)) return;
    gChannelRates[static_cast<std::size_t>(it->second.channel)].rate.store(rate, std::memory_order_relaxed);
}

void MixerAudioBackend::setPan(VoiceId voice, float pan) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !sounds(voice, it->second)) return;
    // Each side at full strength up to the middle and fading out past it; at the middle the mixer drops
    // the effect, so a sound heard straight ahead is mixed as it was.
    const auto side = [&](float towards) {
        return static_cast<Uint8>(std::lround(255 * std::clamp(1 + towards * std::clamp(pan, -1.0f, 1.0f), 0.0f, 1.0f)));
    };
    Mix_SetPanning(it->second.channel, side(-1), side(1));
}

void MixerAudioBackend::followRate(int channel, const AudioClip& clip) {
    // The channel is silent and its last effects went with its last play, so the audio thread reads none
    // of this until the effect is registered.
    ChannelRate& state = gChannelRates[static_cast<std::size_t>(channel)];
    state.rate.store(1, std::memory_order_relaxed);
    state.samples = clip.samples().data();
    state.frames = clip.frameCount();
    state.position = 0;
    if (Mix_RegisterEffect(channel, resampleChannel, nullptr, nullptr) == 0)
        log_.warning("audio clip '" + clip.name() + "' keeps its own pitch (" + Mix_GetError() + ")");
}

bool MixerAudioBackend::isSounding(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && sounds(voice, it->second);
}

void MixerAudioBackend::setMasterVolume(float volume) {
    masterVolume_ = volume;
    for (const auto& [id, voice] : voices_)
        if (sounds(id, voice)) Mix_Volume(voice.channel, mixerVolume(voice.volume));
}

void MixerAudioBackend::advance(double /*realSeconds*/) { forgetEnded(); }

std::string MixerAudioBackend::driver() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

bool MixerAudioBackend::sounds(VoiceId id, const Voice& voice) const {
    // A channel that ended this voice may already play a later one, so the channel must still be ours.
    return channelVoice_[static_cast<std::size_t>(voice.channel)] == id &&
           channelEnds(voice.channel) == voice.endsBefore && Mix_Playing(voice.channel);
}

int MixerAudioBackend::freeChannel() {
    const int count = static_cast<int>(channelVoice_.size());
    for (int channel = 0; channel < count; ++channel)
        if (!Mix_Playing(channel)) return channel;
    const int grown = Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
    if (grown > count) {
        channelVoice_.resize(static_cast<std::size_t>(grown), 0);
        return count;
    }
    if (!warnedFull_)
        log_.warning("all " + std::to_string(count) +
                     " mixer channels are sounding; new voices stay silent until one ends");
    warnedFull_ = true;
    return -1;
}

int MixerAudioBackend::mixerVolume(float volume) const {
    const float heard = volume * masterVolume_;
    if (!(heard > 0)) return 0;
    return static_cast<int>(std::lround(std::min(heard, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudioBackend::forgetEnded() {
    std::erase_if(voices_, [this](const auto& item) { return !sounds(item.first, item.second); });
    chunks_.prune();
}

}  // namespace engine
