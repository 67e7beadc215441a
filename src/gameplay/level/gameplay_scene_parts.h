#pragma once
// The pieces of the driving scene that are built elsewhere: the worlds, the courses and markers laid on
// them, the vehicles, the follow camera and the person on foot, and the reading of a vehicle's dashboard.
// The scene asks for each through one of these functions and wires the result in (tags, poses, the
// controller's lists), so that it is put together the same way whoever provides them.
#include <functional>
#include <vector>

#include "gameplay/content/course_marker.h"
#include "gameplay/content/level_course.h"
#include "gameplay/content/world_recipe.h"
#include "gameplay/level/vehicle_telemetry.h"
#include "platform/engine/entity.h"
#include "platform/engine/entity_template.h"
#include "platform/engine/ref.h"

namespace game {

// The height of a world's ground at a point of its map ([x, z] metres from its centre).
using GroundHeight = std::function<float(float x, float z)>;

struct GameplaySceneParts {
    struct World {
        engine::EntityTemplate world;  // instantiated by GameController when its level set is played
        GroundHeight groundHeight;     // where the poses of that level set are placed on it
        // Adds the season and weather to a copy of the world; empty: it stays as built.
        std::function<void(engine::Entity& root)> dress;
        // Adds the season alone, by the same script as `dress`; empty: it stays as built.
        std::function<void(engine::Entity& root)> dressForSeason;

        // `copy` (this world, or one with more added to it) with `how` run on it once instantiated.
        static engine::EntityTemplate dressed(engine::EntityTemplate copy, const std::function<void(engine::Entity& root)>& how);
    };
    // What a course may need from the scene around it.
    struct CourseContext {
        int levelSet = 0;
        int level = 0;
        GroundHeight groundHeight;
        engine::Ref<engine::Entity> getInButton;  // shown while the person on foot stands by the vehicle
    };
    enum class Framing { Car, OnFoot };

    // Starts, on other threads, the slow work the worlds need, when a load of the scene begins (may be empty).
    std::function<void()> prepare;
    std::function<World(int levelSet, const WorldRecipe& recipe)> world;
    // Fills `root` with one level set's course of one level: its chain, pickups, hazards, animals, barriers,
    // goal, get-in volume and markers, with the first link of a chain the only one active.
    std::function<void(engine::Entity& root, const LevelCourse& course, const CourseContext& context)> course;
    // Places the markers the shared record of `level` stands in every world, under `root`, each named as listed.
    std::function<void(engine::Entity& root, int level, const GroundHeight& groundHeight)> markers;
    // Fills `root` as vehicle `index` (0..4, in the garage's order) with its model, body and car controller,
    // standing on the ground at the root's origin, facing +z.
    std::function<void(engine::Entity& root, int index)> vehicle;
    // Fills `root` with vehicle `index`'s model alone, a stand-in that does not drive, as it stands above.
    std::function<void(engine::Entity& root, int index)> vehicleModel;
    // What each vehicle costs in the garage (0: free), in the garage's order, for the ownership check.
    std::vector<int> vehiclePrices;
    // Makes `camera` a camera that follows whatever `target` names in each frame (nothing: it stays put).
    std::function<void(engine::Entity& camera, Framing framing, std::function<engine::Entity*()> target)> followCamera;
    // Fills `character` as the person on foot, standing at its origin; the scene tags it.
    std::function<void(engine::Entity& character)> onFootCharacter;
    TelemetryReader telemetry;
};

}  // namespace game
