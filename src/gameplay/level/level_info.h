#pragma once
// One level's record in the gameplay scene, by level index, shared by the three level sets: what the
// objective says, how long the countdown runs, whether the level starts on foot, the camera tour and
// outro poses, and the objects switched at set-up and when the player gets in. The vehicle start pose
// here is level set 0's; the other sets keep their own (see GameController).
#include <string>

#include "gameplay/level/player_vehicle.h"
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/transform.h"

namespace game {

struct LevelInfo {
    engine::Ref<engine::Transform> vehiclePosition;
    engine::Ref<engine::Transform> CharacterPositon;
    std::string ObjectiveText;
    float levelTime = 0;  // seconds; time bonuses raise it for the rest of the scene
    engine::Ref<engine::Entity> parentLevelObject;
    bool IsCharStartheGame = false;
    engine::SceneList<engine::Ref<engine::Transform>> CameraPositions;
    engine::Ref<engine::Transform> LevelEndCinematicPosition;
    engine::SceneList<engine::Ref<engine::Entity>> objectsToEnable;
    engine::SceneList<engine::Ref<engine::Entity>> objectsToDisable;
    bool isDifferentVehiclesInLevels = false;
    PLAYER_VEHICLE currentLevelPlayerVehicle = PLAYER_VEHICLE::TRUCK;
};

}  // namespace game
