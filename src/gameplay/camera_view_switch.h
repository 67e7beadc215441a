#pragma once
// On the car's follow camera: the camera-view control switches between the chase view high behind the car
// and a close one low over its bonnet, for seeing the ground just ahead in rough going.
#include <string>

#include "platform/engine/scene_script.h"
#include "platform/vehicle/follow_camera.h"

namespace game {

class CameraViewSwitch : public engine::SceneScript {
public:
    static constexpr engine::FollowCamera::Framing kCloseFraming{3.6f, 0.7f, 1.3f, 68};

    std::string action = "Camera";  // an Input action; unbound, the key of that name
    bool close = false;             // the close view is on

    void onUpdate() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
