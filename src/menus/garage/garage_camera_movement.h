#pragma once
// Carries the garage's camera rig from one viewpoint to another on a button: the next one, wrapping past
// the last to viewpoint 1 (viewpoint 0 is where the rig starts), or the previous one, wrapping the same
// way. A travel takes journeyLength / speed seconds of game time and ends on the viewpoint; a travel to
// where the rig already stands ends at once.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"
#include "platform/engine/transform.h"

namespace game {

class GarageCameraMovement : public engine::SceneScript {
public:
    engine::SceneList<engine::Ref<engine::Transform>> CameraCarPositions;
    engine::Ref<engine::Entity> CameraPosition;
    float speed = 1;
    float startTime = 0;
    float journeyLength = 0;
    int NextPosition = 0;
    int PreviousPosition = 0;
    float distCovered = 0;
    float fracJourney = 0;
    bool MakeMovement = false;

    void onStart() override;
    void onUpdate() override;
    void describe(engine::Inspector& in) override;

    void ChangeCameraPositiontoNextVehicle();
    void ChangeCameraPositiontoPreviousVehicle();

private:
    void travelTo(int stand);
};

}  // namespace game
