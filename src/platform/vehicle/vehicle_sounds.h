#pragma once
// The vehicles' sounds, synthesised at start like the game's other clips: engine loops recorded at a few
// engine speeds (played faster or slower to follow the engine between them), a tyre squeal for slip and a
// thud for hard knocks. Each loop is whole cycles of every part of it, so that it loops without a seam.
#include <array>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace engine {

class VehicleSounds {
public:
    struct EngineLoop {
        float rpm;  // the engine speed it sounds like at its own pitch
        std::shared_ptr<AudioClip> clip;
    };
    static constexpr std::size_t kEngineLoops = 3;

    // Made once, on first use, and shared.
    static const VehicleSounds& shared();

    std::array<EngineLoop, kEngineLoops> engineLoops;  // slowest first
    std::shared_ptr<AudioClip> skid;
    std::shared_ptr<AudioClip> thud;

private:
    VehicleSounds();
};

}  // namespace engine
