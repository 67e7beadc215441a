#pragma once
// How one wheel of a vehicle model stands: turned about its axle (spin), about the upright (steer) and
// moved up or down by its suspension. It sits on the wheel's entity, which steers and rides, and turns
// the entity's "Spin" child, which carries the tyre and rim; the car controller calls it every frame.
#include <array>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/vec3.h"

namespace engine {

class VehicleWheelPose : public Component {
public:
    // The wheels' entity names, front left first, as the model builder names them.
    static constexpr std::array<std::string_view, 4> kWheelNames{"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    static constexpr std::string_view kSpinName = "Spin";

    // Where the wheel's centre sits at rest in its parent, and its radius; the wheel moves there now.
    void setRest(Vec3 localPosition, float radius);
    Vec3 restPosition() const { return rest_; }
    float radius() const { return radius_; }

    // Degrees about the axle (positive rolls forward), degrees about the upright (positive turns right) and
    // metres up from rest. Each must be finite; an error names the wheel and the value.
    void setPose(float spinDegrees, float steerDegrees, float suspensionOffset);
    // Turns the wheel as far as rolling `distance` metres forward (negative: backward) turns it.
    void roll(float distance);

    float spin() const { return spin_; }  // kept within 0..360
    float steer() const { return steer_; }
    float suspension() const { return suspension_; }

private:
    void apply();

    Vec3 rest_;
    float radius_ = 0.5f;
    float spin_ = 0, steer_ = 0, suspension_ = 0;
};

}  // namespace engine
