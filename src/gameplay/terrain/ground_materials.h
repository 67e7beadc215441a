#pragma once
// The ground's dressings: one ground material (see engine::GroundPalette) per look of the worlds' terrain,
// for the world as it is built and for the season scripts to switch to. Each call makes a new material.
#include <memory>

#include "platform/render/material.h"

namespace game {

class GroundMaterials {
public:
    // Green grass, brown dirt and mud, grey rock, pale sand, white snow on the tops.
    static std::shared_ptr<engine::Material> summer();
    // Snow over the grass and the sand, frozen dirt, slush on the track, frosted rock.
    static std::shared_ptr<engine::Material> winter();
    // Dry scrub for the grass, red rock, baked clay for the mud, sand where the snow was.
    static std::shared_ptr<engine::Material> desert();
};

}  // namespace game
