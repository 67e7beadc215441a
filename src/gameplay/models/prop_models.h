#pragma once
// The low-poly models of a world's props, one builder per kind (tree, pine, bush, rock, boulder, fence,
// barn, hut, tyre_stack, hay_bale, grandstand, flag, sign), each with a few variants picked by the world's
// random sequence. A model stands on the ground at its entity's origin facing +z; parts that reach out
// over uneven ground (fence posts, foundations) follow the ground they stand on.
#include <functional>
#include <optional>
#include <string>

#include "gameplay/models/model_kit.h"
#include "gameplay/models/seeded_random.h"
#include "platform/engine/vec3.h"

namespace game {

// What a car hits of a prop, in the prop's own space: a box, or an upright capsule as wide as the box.
struct PropSolid {
    engine::Vec3 center;
    engine::Vec3 size;
    bool round = false;
};

struct PropSite {
    SeededRandom& random;
    // The ground's height under a point of the prop's own space, in that space.
    std::function<float(float x, float z)> ground;
    bool snowy = false;  // high on a mountain
};

class PropModels {
public:
    // Builds the model of `kind` under `root`; returns its solid part, or nothing for what a car drives
    // through (bushes, flags).
    static std::optional<PropSolid> build(ModelKit& kit, engine::Entity& root, const std::string& kind, PropSite& site);
    // The tag of its collider: "Tree", "Rock", "Building", "Fence" or "Prop".
    static std::string tagOf(const std::string& kind);
};

}  // namespace game
