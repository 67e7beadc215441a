/*
 * Answers two questions about a running course from the level roots: what to head for now, and
 * which points lead through the whole of it. next() asks the controller whether the player walks
 * and hands over to onFoot or whileDriving, which try kinds of target in a fixed order and return
 * the first one found. route() instead gathers every stop under the live roots and strings their
 * positions together. Nothing is cached, so each call reflects the entities as they stand.
 */
#include "gameplay/course/course_target.h"

#include <algorithm>
#include <limits>

#include "gameplay/course/check_point.h"
#include "gameplay/course/level_completeon_trigger.h"
#include "gameplay/course/stones_script.h"
#include "gameplay/level/collectible.h"
#include "gameplay/level/detect_the_carand_btn.h"
#include "gameplay/level/game_controller.h"

namespace game {

namespace {

using Roots = engine::SceneList<engine::Ref<engine::Entity>>;

// Null both for an empty reference and for an entity switched off itself or through a parent, so
// callers need a single test.
engine::Entity* live(const engine::Ref<engine::Entity>& entity) {
    engine::Entity* e = entity.get();
    return e && e->activeInHierarchy() ? e : nullptr;
}

// The first live `T` under any live level root.
template <class T>
engine::Entity* firstUnder(const Roots& roots) {
    for (const engine::Ref<engine::Entity>& root : roots)
        if (engine::Entity* level = live(root))
            if (T* found = level->getComponentInChildren<T>()) return &found->entity();
    return nullptr;
}

engine::Entity* nearestCollectible(const Roots& roots, engine::Vec3 from) {
    engine::Entity* nearest = nullptr;
    // Starts at the largest float so that the first live collectible wins; the minimum is carried
    // across all roots, and on a tie the earlier one stays.
    float nearestDistance = std::numeric_limits<float>::max();
    for (const engine::Ref<engine::Entity>& root : roots) {
        engine::Entity* level = live(root);
        if (!level) continue;
        for (Collectible* pickup : level->getComponentsInChildren<Collectible>()) {
            const float distance = engine::Vec3::distance(from, pickup->entity().transform().position());
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = &pickup->entity();
            }
        }
    }
    return nearest;
}

// The order of the tests is the priority: a collectible is offered only once no gate of either
// sort is found, and the goal only after both.
std::optional<CourseTarget> whileDriving(const Roots& roots, engine::Vec3 from) {
    using Kind = CourseTarget::Kind;
    if (engine::Entity* gate = firstUnder<checkPoint>(roots)) return CourseTarget{gate, Kind::Gate};
    if (engine::Entity* gate = firstUnder<StonesScript>(roots)) return CourseTarget{gate, Kind::Gate};
    if (engine::Entity* pickup = nearestCollectible(roots, from)) return CourseTarget{pickup, Kind::Pickup};
    if (engine::Entity* goal = firstUnder<LevelCompleteonTrigger>(roots)) return CourseTarget{goal, Kind::Goal};
    return std::nullopt;
}

std::optional<CourseTarget> onFoot(const Roots& roots, const GameController& controller) {
    using Kind = CourseTarget::Kind;
    if (engine::Entity* goal = firstUnder<LevelCompleteonTrigger>(roots)) return CourseTarget{goal, Kind::Goal};
    // The vehicle is a target only while it is live and a get-in volume is found too; otherwise
    // there is nothing to point at.
    engine::Entity* vehicle = live(controller.currentVehicle);
    if (vehicle && firstUnder<DetectTheCarandBtn>(roots)) return CourseTarget{vehicle, Kind::Vehicle};
    return std::nullopt;
}

struct Stops {
    std::vector<engine::Entity*> gates, pickups, goals;

    // Keeps first-seen order, which gives the gates their sequence, and drops repeats, as when one
    // level root lies under another.
    static void add(std::vector<engine::Entity*>& to, engine::Entity& e) {
        if (std::find(to.begin(), to.end(), &e) == to.end()) to.push_back(&e);
    }

    // Gates waiting for their turn are inactive, so a live entity's children are looked at whether they
    // are active or not; only live ones are looked into, which leaves out the other worlds' courses.
    void collect(engine::Entity& parent) {
        for (engine::Transform* child : parent.transform().children()) {
            engine::Entity& e = child->entity();
            // Must come before the active test below, or gates still waiting in the chain would be
            // missing from the route.
            if (e.getComponent<checkPoint>() || e.getComponent<StonesScript>()) add(gates, e);
            if (!e.activeInHierarchy()) continue;
            if (e.getComponent<Collectible>()) add(pickups, e);
            if (e.getComponent<LevelCompleteonTrigger>()) add(goals, e);
            collect(e);
        }
    }
};

// The collectibles from `from`, each the nearest left to the one before.
std::vector<engine::Vec3> nearestFirst(std::vector<engine::Entity*> left, engine::Vec3 from) {
    std::vector<engine::Vec3> out;
    while (!left.empty()) {
        // Greedy, measured from the last stop taken: from 0 with pickups at 3, -4 and 5 along a
        // line, the order is 3, 5, -4, whereas sorting by distance from the start would give 3,
        // -4, 5.
        auto nearest = std::min_element(left.begin(), left.end(), [from](engine::Entity* a, engine::Entity* b) {
            return engine::Vec3::distance(from, a->transform().position()) <
                   engine::Vec3::distance(from, b->transform().position());
        });
        from = (*nearest)->transform().position();
        out.push_back(from);
        left.erase(nearest);
    }
    return out;
}

}  // namespace

std::vector<engine::Vec3> CourseTarget::route(const Roots& levelRoots, engine::Vec3 start) {
    Stops stops;
    for (const engine::Ref<engine::Entity>& root : levelRoots)
        if (engine::Entity* level = live(root)) stops.collect(*level);
    std::vector<engine::Vec3> points{start};
    // A walk to a vehicle comes before the drive.
    if (engine::Entity* getIn = firstUnder<DetectTheCarandBtn>(levelRoots))
        points.push_back(getIn->transform().position());
    for (engine::Entity* gate : stops.gates) points.push_back(gate->transform().position());
    // Here back() is the last gate, else the get-in volume, else the start; it is read once,
    // before the loop appends anything.
    for (engine::Vec3 pickup : nearestFirst(stops.pickups, points.back())) points.push_back(pickup);
    for (engine::Entity* goal : stops.goals) points.push_back(goal->transform().position());
    return points;
}

std::optional<CourseTarget> CourseTarget::next(const Roots& levelRoots) {
    const GameController* controller = GameController::Instance.get();
    if (!controller) return std::nullopt;
    if (controller->playerWalks()) return onFoot(levelRoots, *controller);
    engine::Entity* vehicle = controller->player();
    // Distances to collectibles are measured from the vehicle's present position, so the chosen
    // one can change as it drives.
    return vehicle ? whileDriving(levelRoots, vehicle->transform().position()) : std::nullopt;
}

const char* CourseTarget::nameOf(Kind kind) {
    switch (kind) {
        case Kind::Gate: return "GATE";
        case Kind::Pickup: return "PICKUP";
        case Kind::Goal: return "GOAL";
        // Leaves the switch for the shared return below, which also gives a value outside the enum
        // a label.
        case Kind::Vehicle: break;
    }
    return "VEHICLE";
}

}  // namespace game
