/*
 * Turns and slides a prop anew each frame. The turns add to the rotation it already has, while the
 * slide works out its position afresh from the clock and the two end points, so it gathers no
 * drift and follows the end points if they move.
 */
#include "gameplay/models/objection_movement_handler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

namespace {

// Rises from 0 to 1 and falls back to 0, every 2 units.
float pingPong(double t) { return static_cast<float>(1 - std::abs(std::fmod(std::abs(t), 2.0) - 1)); }

}  // namespace

void ObjectionMovementHandler::onUpdate() {
    const engine::Clock& clock = engine().clock();
    const float perStep = speedofRotation * static_cast<float>(clock.physicsStep());
    if (Rotatex) transform().rotate({speedofRotation, 0, 0});
    if (rotatey) transform().rotate({0, perStep, 0});
    if (rotatez) transform().rotate({0, 0, perStep});
    if (!Move) return;
    // One trip out and back takes 2 units of time times rate. At rate 0.5 and 2.5 s the product is
    // 1.25, which gives 0.75: three quarters of the way out, already coming back.
    const float t = std::clamp(pingPong(clock.time() * Speedofmovement), 0.0f, 1.0f);
    const engine::Vec3 from = StartingPosition->position();
    transform().setPosition(from + (EndingPosition->position() - from) * t);
}

void ObjectionMovementHandler::describe(engine::Inspector& in) {
    in.field("Rotatex", Rotatex);
    in.field("rotatey", rotatey);
    in.field("rotatez", rotatez);
    in.field("speedofRotation", speedofRotation);
    in.field("Move", Move);
    in.field("StartingPosition", StartingPosition);
    in.field("EndingPosition", EndingPosition);
    in.field("Speedofmovement", Speedofmovement);
}

}  // namespace game
