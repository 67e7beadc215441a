#pragma once
// One level of one level set: where the vehicle starts and what the course is made of. A level completes
// through its checkpoint chain (whose links may bring out stones), by taking `collectibles.total` of its
// collectibles, or, when it starts on foot, by walking into its goal.
#include <optional>
#include <string>
#include <vector>

#include "gameplay/content/content_pose.h"
#include "gameplay/content/course_marker.h"
#include "platform/engine/vec3.h"

namespace game {

struct LevelCourse {
    struct Link {
        ContentPose pose;  // the arch faces along the yaw
        float width = 12;
        std::vector<engine::Vec3> stones;  // brought out when the link is passed
    };
    struct Collectibles {
        std::string kind;
        int total = 0;
        std::vector<engine::Vec3> at;
    };
    struct TimeBonus {
        engine::Vec3 position;
        int seconds = 0;
    };
    struct Volume {
        engine::Vec3 position;  // the box's centre
        engine::Vec3 size;
    };
    struct Hazard {
        std::string kind;  // water, mud_pit, ravine, off_track, cliff
        Volume volume;
    };
    struct Animal {
        std::string kind;  // sheep, cow, goat
        std::vector<engine::Vec3> path;
        float speed = 1.2f;
        std::string mode = "loop";  // loop, ping_pong, once
    };
    struct Barrier {
        ContentPose pose;
        float width = 10;
    };
    struct PickUp {
        std::string kind;  // key, parcel, fuel_can, toolbox
        engine::Vec3 position;
    };

    ContentPose start;
    std::vector<Link> chain;
    Collectibles collectibles;
    std::vector<TimeBonus> timeBonuses;
    std::optional<Volume> goal;
    std::vector<Hazard> hazards;
    std::vector<Animal> animals;
    std::vector<Barrier> barriers;
    std::vector<PickUp> pickups;
    std::optional<Volume> getIn;
    std::vector<CourseMarker> markers;
};

}  // namespace game
