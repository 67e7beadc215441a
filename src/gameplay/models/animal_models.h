#pragma once
// The low-poly animals that wander across courses (sheep, cow, goat): a body that can keel over as one and
// four legs hung from the hips, standing on the ground at the entity's origin facing +z.
#include <array>
#include <string>

#include "gameplay/models/model_kit.h"
#include "gameplay/models/seeded_random.h"
#include "platform/engine/entity.h"
#include "platform/engine/vec3.h"

namespace game {

class AnimalModels {
public:
    struct Parts {
        engine::Entity* body;                 // "Model": everything, turned as one when the animal falls
        std::array<engine::Entity*, 4> legs;  // front left, front right, back left, back right; swing about x
        engine::Vec3 size;                    // of the box around it
    };

    static Parts build(ModelKit& kit, engine::Entity& root, const std::string& kind, SeededRandom& random);
};

}  // namespace game
