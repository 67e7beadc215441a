#pragma once
// The next thing the player makes for in the running level, as the map and the guide arrow show it.
// Driving: the lit gate of a checkpoint chain (a chain shows only its next link), else the nearest
// collectible still there, else the goal. On foot: the goal, else the vehicle waiting by its get-in
// volume. Targets are looked for under the active level roots.
#include <optional>
#include <vector>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"

namespace game {

struct CourseTarget {
    enum class Kind { Gate, Pickup, Goal, Vehicle };

    engine::Entity* entity = nullptr;
    Kind kind = Kind::Gate;

    // Nothing when there is no controller, no player in the world, or nothing left to reach.
    static std::optional<CourseTarget> next(const engine::SceneList<engine::Ref<engine::Entity>>& levelRoots);
    // The way through the whole course from `start`: the vehicle's get-in volume on a level that starts
    // on foot by it, the gates in chain order (those still to be lit included), then the collectibles
    // still there, each the nearest to the one before, then the goal.
    static std::vector<engine::Vec3> route(const engine::SceneList<engine::Ref<engine::Entity>>& levelRoots,
                                           engine::Vec3 start);
    // "GATE", "PICKUP", "GOAL" or "VEHICLE", as the map labels it.
    static const char* nameOf(Kind kind);
};

}  // namespace game
