#pragma once
// How one scene's world is lit and framed: the sky, the fog and the ambient light. Each scene has its own,
// through scene.settings<RenderSettings>().
#include <memory>

#include "platform/engine/color.h"
#include "platform/render/material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    // Every scene starts with a plain sky whose material carries "_Color" and "_Tint", so that scripts
    // can tint it; an empty skybox leaves the cameras' clear colour showing.
    RenderSettings();

    std::shared_ptr<Material> skybox;

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;  // exponential modes
    float fogStart = 0;        // linear mode, in world units from the camera
    float fogEnd = 300;

    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
};

}  // namespace engine
