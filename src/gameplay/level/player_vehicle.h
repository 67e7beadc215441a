#pragma once
// The five vehicles of the garage, numbered as "SelectedVehicle" stores them.
namespace game {

enum class PLAYER_VEHICLE { TRUCK = 0, CAR1 = 1, CAR2 = 2, CAR3 = 3, CAR4 = 4 };

}  // namespace game
