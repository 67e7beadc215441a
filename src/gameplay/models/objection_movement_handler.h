#pragma once
// Turns a prop about chosen local axes and/or slides it back and forth between two points. The x turn is
// a fixed amount per frame; the y and z turns a fixed amount per physics step's length, applied each frame.
// The slide follows the game clock, so every mover of one rate is at the same point of its trip.
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/engine/transform.h"

namespace game {

class ObjectionMovementHandler : public engine::SceneScript {
public:
    bool Rotatex = false;
    bool rotatey = false;
    bool rotatez = false;
    float speedofRotation = 0;
    bool Move = false;
    engine::Ref<engine::Transform> StartingPosition;
    engine::Ref<engine::Transform> EndingPosition;
    float Speedofmovement = 0;  // one-way trips per second

    void onUpdate() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
