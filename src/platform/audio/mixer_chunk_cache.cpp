#include "platform/audio/mixer_chunk_cache.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace engine {

namespace {

void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

// A WAV file in memory: the mixer then converts it to whatever format the device was opened with.
std::vector<std::uint8_t> wavFile(const AudioClip& clip) {
    constexpr int kBytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples().size() * kBytesPerSample);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    putLe(out, 36 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // integer PCM
    putLe(out, AudioClip::kChannels, 2);
    putLe(out, AudioClip::kSampleRate, 4);
    putLe(out, AudioClip::kSampleRate * AudioClip::kChannels * kBytesPerSample, 4);
    putLe(out, AudioClip::kChannels * kBytesPerSample, 2);
    putLe(out, 8 * kBytesPerSample, 2);
    putTag(out, "data");
    putLe(out, dataBytes, 4);
    for (std::int16_t sample : clip.samples()) putLe(out, static_cast<std::uint16_t>(sample), kBytesPerSample);
    return out;
}

// Whether the device plays the clips' own format, so that the mixer can read a clip's samples where they
// are instead of a converted copy: the music alone is megabytes.
bool deviceTakesClipsAsTheyAre() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency == AudioClip::kSampleRate &&
           format == AUDIO_S16SYS && channels == AudioClip::kChannels;
}

}  // namespace

MixerChunkCache::~MixerChunkCache() { clear(); }

Mix_Chunk* MixerChunkCache::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip->hasSamples()) return nullptr;
    auto it = entries_.find(clip.get());
    // The entry holds the clip, so a chunk that reads the clip's own samples never outlives them.
    if (it == entries_.end()) it = entries_.emplace(clip.get(), Entry{clip, load(*clip, deviceTakesClipsAsTheyAre())}).first;
    return it->second.chunk;
}

Mix_Chunk* MixerChunkCache::silence() {
    if (!silence_)
        silence_ = load(AudioClip("silence", std::vector<std::int16_t>(AudioClip::kSampleRate * AudioClip::kChannels)), false);
    return silence_;
}

Mix_Chunk* MixerChunkCache::load(const AudioClip& clip, bool inPlace) {
    if (inPlace) {
        // The mixer only reads the samples; a chunk made this way does not free them.
        auto* samples = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip.samples().data()));
        if (Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples, static_cast<Uint32>(clip.samples().size() * sizeof(std::int16_t))))
            return chunk;
    }
    std::vector<std::uint8_t> wav = wavFile(clip);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk)
        log_.warning("audio clip '" + clip.name() + "' could not be handed to the mixer (" + Mix_GetError() +
                     "); it plays as silence");
    return chunk;
}

void MixerChunkCache::prune() {
    std::erase_if(entries_, [](const auto& item) {
        const Entry& entry = item.second;
        if (entry.clip.use_count() > 1) return false;
        if (entry.chunk) Mix_FreeChunk(entry.chunk);
        return true;
    });
}

void MixerChunkCache::clear() {
    for (auto& [clip, entry] : entries_)
        if (entry.chunk) Mix_FreeChunk(entry.chunk);
    entries_.clear();
    if (silence_) Mix_FreeChunk(silence_);
    silence_ = nullptr;
}

}  // namespace engine
