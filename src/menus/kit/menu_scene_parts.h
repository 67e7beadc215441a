#pragma once
// The pieces of the menu scenes that are built elsewhere: a level set's world to stand behind the menus,
// and the sky and haze that suit it. Without them the menus stand on a plain background, as in tests.
#include <functional>

#include "platform/engine/entity.h"
#include "platform/render/render_settings.h"

namespace game {

struct MenuSceneParts {
    // The height of a world's ground at a point of its map ([x, z] metres from its centre).
    using GroundHeight = std::function<float(float x, float z)>;

    // Fills `root` with the world of `levelSet` (0..2), dressed for the stored season by the script a
    // level dresses it with, and tells where its ground lies.
    std::function<GroundHeight(engine::Entity& root, int levelSet)> world;
    std::function<void(engine::RenderSettings& settings, int levelSet)> atmosphere;
};

}  // namespace game
