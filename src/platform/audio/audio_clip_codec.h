#pragma once
// How a script's clip fields show in the inspector: by the clip's name (null when empty). Clips are set in
// the scene, so a clip field is described read-only.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/json_codec.h"

namespace engine {

template <>
struct JsonCodec<std::shared_ptr<AudioClip>> {
    static json toJson(const std::shared_ptr<AudioClip>& clip) { return clip ? json(clip->name()) : json(nullptr); }
};

}  // namespace engine
