#pragma once
// Swings the limbs of a walker model as its character walks: the legs forward and back from the hips, a
// knee bending as its foot comes through, the arms against the legs and the body bobbing on each step.
// The cycle runs on the distance walked, so that the feet keep pace with the ground at any speed, and
// backwards when walking backwards; the swing grows with the speed and eases back to standing when the
// walking stops. The model builder fills in the limbs; the character calls advance() every step.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace engine {

class WalkCycle : public Component {
public:
    // Metres walked in one whole cycle, a step with each foot.
    static constexpr float kStride = 1.5f;
    // The speed at which the limbs swing their whole way, m/s.
    static constexpr float kFullSwingSpeed = 2.5f;
    static constexpr float kLegSwing = 28, kKneeBend = 45, kArmSwing = 24;  // degrees
    static constexpr float kBob = 0.035f;                                   // m

    Ref<Transform> body, leftArm, rightArm, leftLeg, rightLeg, leftShin, rightShin;

    // `distance` metres walked forward (negative: backward) over `seconds`. A distance that is not finite
    // is an engine error naming the model.
    void advance(float distance, float seconds);

    float phase() const { return phase_; }    // degrees through the cycle, 0 to 360
    float amount() const { return amount_; }  // how much of the whole swing shows, 0 to 1
    // The body's resting height in its parent, kept when it bobs; the builder sets it.
    void setBodyRest(float y) { bodyRest_ = y; }

private:
    void apply();

    float phase_ = 0;
    float amount_ = 0;
    float bodyRest_ = 0;
};

}  // namespace engine
