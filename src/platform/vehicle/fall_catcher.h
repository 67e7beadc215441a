#pragma once
// Puts the person on foot back where they last stood when they fall CarController::kFallMargin below the
// lowest ground of the physics world (through a gap in the terrain, say), as the car controller does for
// a car. It goes on the entity of an OnFootCharacter, whose grounded() is what standing means; without
// one, or without a physics world, it does nothing.
#include <optional>

#include "platform/engine/scene_script.h"
#include "platform/engine/vec3.h"

namespace engine {

class FallCatcher : public SceneScript {
public:
    int timesCaught() const { return timesCaught_; }

    void onPhysicsStep() override;
    void describe(Inspector& in) override;

private:
    std::optional<float> floor_;  // the world's lowest ground, from the first step
    std::optional<Vec3> stood_;   // where the person last stood
    int timesCaught_ = 0;
};

}  // namespace engine
