#pragma once
// Walks an animal's legs as its entity moves: each pair swings forward and back in turn, as far and as fast
// as the animal goes. When its animator's "isDead" is set it keels over onto its side and stays there.
#include <array>

#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/engine/transform.h"
#include "platform/engine/vec3.h"
#include "platform/render/animator.h"

namespace game {

class AnimalGait : public engine::SceneScript {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> body;                 // the model, which keels over
    std::array<engine::Ref<engine::Transform>, 4> legs;  // front left, front right, back left, back right
    float stride = 0.9f;                                 // metres walked in one swing of the legs
    float swing = 28;                                    // degrees either way

    void onStart() override;
    void onUpdate() override;
    void describe(engine::Inspector& in) override;

    float fallen() const { return fallen_; }

private:
    engine::Vec3 last_;
    float phase_ = 0;
    float fallen_ = 0;  // degrees onto its side
};

}  // namespace game
