#pragma once
// Holds the rear-view camera on its entity at the cab roof of whatever `vehicle` names (the live vehicle),
// looking back past the tail, after the vehicle's own move in the frame.
#include <functional>

#include "platform/engine/entity.h"
#include "platform/engine/scene_script.h"

namespace game {

class RearViewCamera : public engine::SceneScript {
public:
    std::function<engine::Entity*()> vehicle;

    void onLateUpdate() override;
};

}  // namespace game
