#pragma once
// The physics world, as the frame loop sees it: advanced in fixed steps, after which it delivers the
// step's trigger and collision events to the scripts (never from inside the physics library).

namespace engine {

class PhysicsStepper {
public:
    virtual ~PhysicsStepper() = default;
    virtual void step(double seconds) = 0;
};

}  // namespace engine
