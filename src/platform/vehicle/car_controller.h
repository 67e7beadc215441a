#pragma once
// The vehicle package's car controller as the game sets it: which wheels drive, and the speed value that
// scales the vehicle's pace (the game drops it to a crawl when a level is won).
#include "platform/engine/component.h"

namespace engine {

class CarController : public Component {
public:
    enum class DriveMode { Front, Rear, All };

    void setDriveMode(DriveMode mode) { driveMode_ = mode; }
    DriveMode driveMode() const { return driveMode_; }
    void setSpeedValue(float value) { speedValue_ = value; }
    float speedValue() const { return speedValue_; }

private:
    DriveMode driveMode_ = DriveMode::Front;
    float speedValue_ = 1;
};

}  // namespace engine
