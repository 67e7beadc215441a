#pragma once
// Points the follow camera on its entity at whatever `target` names each frame (the live vehicle, or the
// person on foot), which the driving scene only knows once its controller has made them. A new target is
// picked up with a cut, not a swing across the map.
#include <functional>

#include "platform/engine/entity.h"
#include "platform/engine/scene_script.h"

namespace game {

class FollowCameraAim : public engine::SceneScript {
public:
    std::function<engine::Entity*()> target;

    // Before the camera's own move in the after-frame hooks.
    void onUpdate() override;
};

}  // namespace game
