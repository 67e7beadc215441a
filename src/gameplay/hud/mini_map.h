#pragma once
// The small map in the corner: the whole world of the level set being played with its track, north (+z)
// up; the course as a line of dots through its targets in the order they are met (see
// CourseTarget::route), drawn once the level is under way;
// a dot for the player (the person on foot while one walks, else the vehicle) with a chevron pointing
// its heading; a dot for the next target (see CourseTarget) and, under the map, its kind and how far it
// is ("GATE 120 m"). Anything off the map sits on its edge, in its direction.
#include <optional>
#include <string>
#include <vector>

#include "gameplay/course/course_target.h"
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"
#include "platform/engine/vec3.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

namespace game {

class MiniMap : public engine::SceneScript {
public:
    engine::Ref<engine::RectLayout> playerDot;
    engine::Ref<engine::RectLayout> headingDot;                 // the chevron's tip
    engine::SceneList<engine::Ref<engine::RectLayout>> headingWings;  // left, right, left, right, back from the tip
    engine::Ref<engine::RectLayout> targetDot;
    engine::Ref<engine::Entity> targetStrip;  // holds the label; shown while there is a target
    engine::Ref<engine::Text> targetLabel;
    engine::Ref<engine::Entity> courseLayer;  // where the course's dots go
    engine::SceneList<float> worldSizes;                         // metres across, by level set
    engine::SceneList<engine::Ref<engine::Entity>> worldLayers;  // what the map draws of each world, by level set
    engine::SceneList<engine::Ref<engine::Entity>> levelRoots;
    float mapSize = 300;      // reference pixels across the map's face
    float headingReach = 28;  // how far ahead of the player's dot the chevron's tip sits, clear of the dot
    float courseDotSpacing = 9;  // reference pixels between the course line's dots

    // The entity the target dot marks now, if any.
    engine::Entity* nextTarget() const;
    // The course's points in the order the line joins them; empty until it is drawn.
    const std::vector<engine::Vec3>& coursePoints() const { return course_; }
    // "GATE 120 m": the kind of `target` and its distance from `from` along the ground, in whole metres.
    static std::string labelOf(const CourseTarget& target, engine::Vec3 from);

    void onStart() override;
    void onUpdate() override;
    void describe(engine::Inspector& in) override;

private:
    engine::Entity* player() const;
    // Where a world position lands on the map's face, from its centre, kept on the face.
    engine::Vec2 onMap(engine::Vec3 world) const;
    void place(engine::RectLayout& dot, std::optional<engine::Vec2> at);
    void placeHeading(engine::Vec2 here, engine::Vec3 forward);
    void hideAll();
    void drawCourse(engine::Vec3 start);

    float worldSize_ = 0;  // of the world being played; 0 when there is none
    std::vector<engine::Vec3> course_;
};

}  // namespace game
