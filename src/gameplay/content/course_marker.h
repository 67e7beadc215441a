#pragma once
// A named thing a level shows (an arrow, a sign, a flag), which the level records switch on at set-up or
// off when the player gets in, by its name.
#include <string>

#include "gameplay/content/content_pose.h"

namespace game {

struct CourseMarker {
    std::string name;
    std::string kind;  // arrow, sign, flag, cone, light
    ContentPose pose;
};

}  // namespace game
