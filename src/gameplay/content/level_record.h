#pragma once
// What every level set shares for one level index: the objective, the countdown, whether the level starts
// on foot and where the character stands, the camera tour, the outro's place, the markers of the level,
// and the objects switched on at set-up and off when the player gets in, by name.
#include <string>
#include <vector>

#include "gameplay/content/content_pose.h"
#include "gameplay/content/course_marker.h"

namespace game {

struct LevelRecord {
    std::string objective;
    int time = 0;  // whole seconds of countdown
    bool onFoot = false;
    ContentPose character;
    std::vector<ContentPose> cameraTour;
    ContentPose outro;
    std::vector<CourseMarker> markers;
    std::vector<std::string> enable;
    std::vector<std::string> disable;
};

}  // namespace game
