#pragma once
// A level's course as entities on a world's ground, carrying the course scripts with their fields set:
// the checkpoint chain (each gate a checkPoint, or a StonesScript with its rockfall, linked to the next and
// only the first active), the collectibles (Collectible with the level's total, and
// ObjectsDisablerAferPlayerCollision so that a taken one goes), the time bonuses (IncreaseTimer), the goal
// (LevelCompleteonTrigger), the danger zones (trigger volumes tagged "GroundCollider"), the animals
// (sheepScript walking a WaypointPathFollower, with an animator whose "isDead" knocks them over), the
// barriers (BarrierController, whose animator's "Open" and "Close" swing the boom), the pick-ups
// (ObjectsDisablerAferPlayerCollision), the get-in volume (DetectTheCarandBtn), on a level that starts on
// foot the trail of arrows to it (DemoPathShowing), and the level's markers.
//
// The course's root (named as asked) is built inactive: the level controller activates the played level.
// Under it, numbered in the content's order: "Gate<i>" (tag "Checkpoint"), "Rockfall<i>/Stone<j>" (the
// stones gate i brings down; tag "Rock", inactive), "Collectible<i>", "TimeBonus<i>", "Goal", "Hazard<i>"
// (tag "GroundCollider"), "Animal<i>", "Barrier<i>", "PickUp<i>", "GetIn", "WalkPath/PathArrow<i>" and
// "WalkPath/GlowingArrow", and each marker under its own name. Markers named in the level record's enable list start hidden, for the record to show them.
#include <string>
#include <vector>

#include "gameplay/content/content_pose.h"
#include "gameplay/content/course_marker.h"
#include "gameplay/content/level_course.h"
#include "gameplay/content/level_record.h"
#include "gameplay/level/gameplay_scene_parts.h"
#include "gameplay/terrain/world_terrain.h"
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"

namespace game {

// What a course refers to outside itself.
struct CourseLinks {
    engine::Ref<engine::Entity> getInButton;  // shown while the on-foot character stands by the vehicle
};

class CourseBuilder {
public:
    static constexpr float kGateHeight = 6;  // metres of trigger above the ground
    static constexpr float kGateDepth = 3;
    static constexpr float kItemRadius = 1.8f;  // of a collectible's or a clock's trigger
    static constexpr float kPickUpRadius = 1.5f;
    static constexpr float kBarrierReach = 13;  // metres either side of a barrier at which it opens
    static constexpr float kStoneDrop = 7;      // metres above the ground a rockfall's stones start

    static engine::Entity& build(engine::Entity& parent, const std::string& name, const LevelCourse& course,
                                 const LevelRecord& record, const WorldTerrain& terrain, const CourseLinks& links);
    // A level record's own markers, which stand in every world, under `parent`, on `ground`.
    static void buildMarkers(engine::Entity& parent, const std::vector<CourseMarker>& markers,
                             const LevelRecord& record, const GroundHeight& ground);
    // An empty entity at a content pose over the ground, for start poses and camera points.
    static engine::Entity& pose(engine::Entity& parent, std::string name, const ContentPose& pose,
                                const WorldTerrain& terrain);
};

}  // namespace game
