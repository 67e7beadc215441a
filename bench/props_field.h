#pragma once
// The ground of the physics step benchmarks: a rolling 256 x 256 heightfield 512 m across with 300 static
// boxes of random size and turn standing on it, the same from run to run.
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/height_grid.h"
#include "platform/physics/collider.h"

namespace bench {

inline std::shared_ptr<const engine::HeightGrid> buildPropsField(engine::Engine& engine) {
    constexpr int kGrid = 256;
    constexpr float kSide = 512;
    constexpr int kProps = 300;
    std::vector<float> heights;
    for (int r = 0; r < kGrid; ++r)
        for (int c = 0; c < kGrid; ++c)
            heights.push_back(3 * std::sin(static_cast<float>(c) * 0.11f) * std::cos(static_cast<float>(r) * 0.07f));
    auto grid = engine::HeightGrid::make(kSide, kSide, kGrid, kGrid, heights);
    engine.createEntity("Terrain").addComponent<engine::Collider>().setHeightfield(grid);
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
    };
    for (int i = 0; i < kProps; ++i) {
        engine::Entity& prop = engine.createEntity("Prop");
        float x = (next() - 0.5f) * kSide * 0.9f, z = (next() - 0.5f) * kSide * 0.9f;
        engine::Vec3 size{1 + 2 * next(), 1 + 2 * next(), 1 + 2 * next()};
        prop.transform().setPosition({x, grid->surfaceHeight(x, z) + size.y / 2, z});
        prop.transform().setEulerAngles({0, 360 * next(), 0});
        prop.addComponent<engine::Collider>().setSize(size);
    }
    return grid;
}

}  // namespace bench
