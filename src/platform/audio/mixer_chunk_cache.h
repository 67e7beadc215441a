#pragma once
// The mixer's chunk of each clip's sound, made once and kept for as long as anyone else holds the clip, so
// that replaying a clip costs nothing. It reads the clip's own samples when the device plays their format,
// and a converted copy of them otherwise.
#include <map>
#include <memory>

#include "platform/audio/audio_clip.h"

struct Mix_Chunk;

namespace engine {

class Log;

class MixerChunkCache {
public:
    explicit MixerChunkCache(Log& log) : log_(log) {}
    ~MixerChunkCache();
    MixerChunkCache(const MixerChunkCache&) = delete;
    MixerChunkCache& operator=(const MixerChunkCache&) = delete;

    // The chunk that plays `clip`; nullptr for a clip without samples, or whose samples the mixer would
    // not take (said once in the log), which then plays as silence of its length.
    Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
    // One second of nothing, for clips without sound: looped and cut to the clip's length.
    Mix_Chunk* silence();

    // Frees the chunks of clips that only this cache still holds.
    void prune();
    // Frees every chunk; call it before the mixer closes.
    void clear();

private:
    struct Entry {
        std::shared_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };

    // `inPlace`: a chunk that reads the clip's samples where they are, which must then outlive it.
    Mix_Chunk* load(const AudioClip& clip, bool inPlace);

    Log& log_;
    std::map<const AudioClip*, Entry> entries_;
    Mix_Chunk* silence_ = nullptr;
};

}  // namespace engine
