#pragma once
// A sound asset shared by every source that plays it: a name, a length and, when the clip was loaded or
// synthesised in memory, its samples as interleaved left/right 16-bit PCM at 44.1 kHz.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // A clip known only by name and length, which is all the silent backend needs.
    AudioClip(std::string name, double lengthSeconds);
    // A clip with its sound; the length follows from the number of left/right sample pairs.
    AudioClip(std::string name, std::vector<std::int16_t> interleavedSamples);

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    bool hasSamples() const { return !samples_.empty(); }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::size_t frameCount() const { return samples_.size() / kChannels; }

private:
    std::string name_;
    double length_ = 0;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine
