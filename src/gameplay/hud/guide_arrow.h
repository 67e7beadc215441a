#pragma once
// The glowing arrow that floats over the player (the vehicle, or the person on foot while one walks) and
// turns on the level to point at the next thing to reach (see CourseTarget). It shows only while the
// player plays a level: not in free driving, not before the tour and the objective are over, and not once
// the run is completed or failed. It leans back towards the camera behind the player, so that its face
// reads from there whichever way it points. It has no collider, so it neither blocks nor is touched.
#include <optional>

#include "gameplay/course/course_target.h"
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"

namespace game {

class GuideArrow : public engine::SceneScript {
public:
    engine::Ref<engine::Entity> arrow;  // the model, pointing along its +z
    engine::SceneList<engine::Ref<engine::Entity>> levelRoots;
    float heightOverVehicle = 3.3f;  // metres above the vehicle's foot, clear of the tallest roof
    float heightOverWalker = 2.3f;
    float walkerSize = 0.5f;  // its size over a walker, whose camera is nearer, to the size over a vehicle
    float turnRate = 5;  // 1/s: the share of a turn left that goes each second is 1 - e^-rate
    float lean = 35;     // degrees its front is raised by, towards the camera behind

    // What it points at; nothing while it is hidden.
    const std::optional<CourseTarget>& target() const { return target_; }
    // Its heading on the level, in degrees (0 along +z, 90 along +x).
    float heading() const { return heading_; }

    void onLateUpdate() override;
    void describe(engine::Inspector& in) override;

private:
    // Who it floats over, when it is to show.
    engine::Entity* guided() const;
    void turnTowards(float wanted, float seconds);

    std::optional<CourseTarget> target_;
    float heading_ = 0;
    bool shown_ = false;
};

}  // namespace game
