/*
 * Builds clips in either of two ways, from a stated length or from samples that determine it, and
 * throws EngineError rather than let an invalid clip exist.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>

#include "platform/engine/engine_error.h"

namespace engine {

namespace {
std::string checkedName(std::string name) {
    if (name.empty()) throw EngineError("an audio clip needs a name, so that logs and summaries can tell clips apart");
    return name;
}
}  // namespace

AudioClip::AudioClip(std::string name, double lengthSeconds) : name_(checkedName(std::move(name))), length_(lengthSeconds) {
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0)
        throw EngineError("audio clip '" + name_ + "': the length must be 0 or more seconds, got " +
                          std::to_string(lengthSeconds));
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> interleavedSamples)
    : name_(checkedName(std::move(name))), samples_(std::move(interleavedSamples)) {
    // Three samples, for example, would leave a left one without its right.
    if (samples_.size() % kChannels != 0)
        throw EngineError("audio clip '" + name_ + "': " + std::to_string(samples_.size()) +
                          " samples do not make whole left/right pairs");
    // 88200 samples are 44100 frames, so 1 second; no samples give length 0.
    length_ = static_cast<double>(frameCount()) / kSampleRate;
}

}  // namespace engine
