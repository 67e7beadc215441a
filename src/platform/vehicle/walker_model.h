#pragma once
// The parts of a built walker model that others hold on to: the model's own entity and the walk cycle
// that swings its limbs (give it to the OnFootCharacter).
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/vehicle/walk_cycle.h"

namespace engine {

struct WalkerModel {
    Ref<Entity> model;
    Ref<WalkCycle> cycle;
};

}  // namespace engine
