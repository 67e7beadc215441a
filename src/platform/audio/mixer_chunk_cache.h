#pragma once
// The mixer's own copy of each clip's sound, converted once from the clip's samples and kept for as long
// as anyone else holds the clip, so that replaying a clip costs nothing.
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

    Mix_Chunk* load(const AudioClip& clip);

    Log& log_;
    std::map<const AudioClip*, Entry> entries_;
    Mix_Chunk* silence_ = nullptr;
};

}  // namespace engine
