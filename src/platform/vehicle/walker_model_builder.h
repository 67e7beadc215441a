#pragma once
// Builds the low-poly person on foot under an entity of the scene: a "Model" entity holding the hips, which
// carry the belly, chest, neck and head (with hair, eyes and nose, so that the face shows the way it
// looks), the arms from the shoulders (upper arm, forearm bent a little at the elbow, hand) and the legs
// from the hips (thigh, shin from the knee, shoe), each limb on an entity of its own that the walk cycle
// turns.
//
// The model stands on the ground at the origin of `root`, facing +z, scaled to the design's height.
#include "platform/engine/entity.h"
#include "platform/vehicle/walker_design.h"
#include "platform/vehicle/walker_model.h"

namespace engine {

class WalkerModelBuilder {
public:
    // The height the parts are drawn at before the design's height scales them.
    static constexpr float kDrawnHeight = 1.8f;

    // Throws EngineError if `root` already holds a model, or for a height that is not a finite number
    // above 0.
    static WalkerModel build(Entity& root, const WalkerDesign& design);
};

}  // namespace engine
