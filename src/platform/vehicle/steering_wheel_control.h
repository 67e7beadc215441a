#pragma once
// An on-screen steering wheel: held by the pointer (its entity carries the Button the pointer presses),
// it turns as the pointer goes round its centre, up to maxAngle either way; let go, it springs back to
// straight ahead at returnSpeed. The parts listed in `turning` are laid out around the wheel's centre
// and carried round with it, so the player sees it turn.
#include <optional>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/vec2.h"

namespace engine {

class SteeringWheelControl : public SceneScript {
public:
    float maxAngle = 180;     // degrees of wheel turn at full lock
    float returnSpeed = 540;  // degrees a second, let go
    std::vector<Ref<RectLayout>> turning;

    // Degrees, positive clockwise (to the right).
    float angle() const { return angle_; }
    // -1 (full left) .. 1 (full right).
    float steer() const { return maxAngle > 0 ? angle_ / maxAngle : 0; }
    bool held() const { return held_; }

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void describe(Inspector& in) override;

private:
    void follow(Vec2 pointer);
    void springBack(float seconds);
    void carryParts();

    float angle_ = 0;
    bool held_ = false;
    std::optional<float> grip_;     // the pointer's angle round the centre last frame
    std::vector<Vec2> restPlaces_;  // the turning parts' places with the wheel straight
};

}  // namespace engine
