#include "menus/garage/garage_camera_movement.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/engine/log.h"

namespace game {

void GarageCameraMovement::onStart() {
    CameraPosition->transform().setPosition(CameraCarPositions[0]->position());
    NextPosition = 1;
    MakeMovement = false;
}

void GarageCameraMovement::onUpdate() {
    if (!MakeMovement) return;
    distCovered = (static_cast<float>(engine().clock().time()) - startTime) * speed;
    fracJourney = distCovered / journeyLength;
    engine::Transform& rig = CameraPosition->transform();
    rig.setPosition(engine::Vec3::lerp(rig.position(), CameraCarPositions[NextPosition - 1]->position(),
                                       std::clamp(fracJourney, 0.0f, 1.0f)));
    if (fracJourney >= 1) MakeMovement = false;
}

void GarageCameraMovement::describe(engine::Inspector& in) {
    in.field("CameraCarPositions", CameraCarPositions);
    in.field("CameraPosition", CameraPosition);
    in.field("speed", speed);
    in.field("startTime", startTime);
    in.field("journeyLength", journeyLength);
    in.field("NextPosition", NextPosition);
    in.field("PreviousPosition", PreviousPosition);
    in.field("distCovered", distCovered);
    in.field("fracJourney", fracJourney);
    in.field("MakeMovement", MakeMovement);
    in.op("ChangeCameraPositiontoNextVehicle", &GarageCameraMovement::ChangeCameraPositiontoNextVehicle);
    in.op("ChangeCameraPositiontoPreviousVehicle", &GarageCameraMovement::ChangeCameraPositiontoPreviousVehicle);
}

void GarageCameraMovement::ChangeCameraPositiontoNextVehicle() {
    if (NextPosition < CameraCarPositions.size()) log().info("Total Length is" + std::to_string(CameraCarPositions.size()));
    else NextPosition = 1;
    travelTo(NextPosition);
}

// Back one viewpoint from the one last travelled to, skipping the start as the forward travel does, and
// past any that stand where the rig already is (the start and the last viewpoint may be one place), so
// that a press always moves the camera when there is anywhere else to go.
void GarageCameraMovement::ChangeCameraPositiontoPreviousVehicle() {
    const engine::Vec3 here = CameraPosition->transform().position();
    int stand = NextPosition - 1;
    for (int tries = 0; tries < CameraCarPositions.size(); ++tries) {
        stand = stand - 1 < 1 ? CameraCarPositions.size() - 1 : stand - 1;
        if (CameraCarPositions[stand]->position() != here) break;
    }
    travelTo(stand);
}

void GarageCameraMovement::travelTo(int stand) {
    startTime = static_cast<float>(engine().clock().time());
    journeyLength = engine::Vec3::distance(CameraPosition->transform().position(), CameraCarPositions[stand]->position());
    NextPosition = stand + 1;
    // Already there: nothing to travel, and a fraction of a zero length would be no number.
    MakeMovement = journeyLength > 0;
}

}  // namespace game
