#pragma once
// What the ground does under a vehicle's wheels: dust, mud, sand or snow thrown up behind a tyre that
// slides or churns loose ground, and the marks the tyres leave, which fade. It reads the car controller
// after each frame's movement and places one spray and one set of marks at each wheel's foot. On ground
// under snow (see GroundCover) the spray is snow.
#include <array>

#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/physics/ground_surface.h"

namespace engine {

class CarController;
class ParticleEmitter;
class TyreMarks;
class VehicleWheelPose;

class WheelSpray : public SceneScript {
public:
    // Below this slip a tyre on firm ground throws nothing and leaves no mark.
    static constexpr float kSlipping = 0.3f;
    // km/h over loose ground (mud, sand, snow) at which a rolling tyre churns it up.
    static constexpr float kChurning = 12;

    // Adds the sprays and marks to `vehicle`, once.
    static WheelSpray& addTo(Entity& vehicle);

    void onLateUpdate() override;

private:
    struct Wheel {
        Ref<VehicleWheelPose> pose;
        Ref<ParticleEmitter> spray;
        Ref<TyreMarks> marks;
    };

    void findWheels();
    void follow(Wheel& wheel, bool contact, float slip, GroundSurface ground, float speedKmh);

    std::array<Wheel, 4> wheels_;
    bool found_ = false;
};

}  // namespace engine
