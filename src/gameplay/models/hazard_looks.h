#pragma once
// How a course's danger zones look: a sheet laid on the ground over most of the zone (water that looks like
// water, mud like mud, a ravine's dark drop, a cliff's bare rock edge, rough ground off the track) with an
// uneven rim, and what warns of it (reeds by water, stones round a ravine, striped posts along a cliff,
// cones round rough ground).
#include <functional>
#include <string>

#include "gameplay/models/model_kit.h"
#include "gameplay/models/seeded_random.h"
#include "platform/engine/entity.h"
#include "platform/engine/vec3.h"

namespace game {

class HazardLooks {
public:
    // `root` stands on the ground at the zone's middle; `ground` gives the ground's height under a point of
    // root's space, in that space. `size` is the zone's, across x and z.
    static void build(ModelKit& kit, engine::Entity& root, const std::string& kind, engine::Vec3 size,
                      const std::function<float(float x, float z)>& ground, SeededRandom& random);
};

}  // namespace game
