/*
 * Picks the played world once at start, then each frame turns world positions into dot positions
 * on the map's face. onUpdate finds the player, places its dot and heading, and asks nextTarget
 * for the third dot. That choice splits on whether the walking character is active. The world size
 * set at start is what the projection divides by, so while it is 0 all three dots stay hidden.
 */
#include "gameplay/mini_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameplay/check_point.h"
#include "gameplay/collectible.h"
#include "gameplay/game_controller.h"
#include "gameplay/level_completeon_trigger.h"
#include "gameplay/stones_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"

namespace game {

namespace {

// An unset reference and an entity switched off, by itself or through a parent, both come back as
// null.
engine::Entity* live(const engine::Ref<engine::Entity>& entity) {
    engine::Entity* e = entity.get();
    return e && e->activeInHierarchy() ? e : nullptr;
}

}  // namespace

void MiniMap::onStart() {
    const int levelSet = engine().services().get<engine::PrefsStore>().getInt("EnvironmentType", 0);
    // A stored level set with no world leaves the map blank, as the scene is without a world.
    if (levelSet < 0 || levelSet >= worldSizes.size()) return;
    worldSize_ = worldSizes[levelSet];
    // Both lists go by the same index, but only worldSizes is range-checked, so worldLayers needs
    // an entry for each of its sizes.
    worldLayers[levelSet]->setActive(true);
}

engine::Entity* MiniMap::player() const {
    GameController* controller = GameController::Instance.get();
    if (!controller) return nullptr;
    // The walker is asked first because the vehicle can be active at the same time, waiting to be
    // got into.
    if (engine::Entity* walker = live(controller->PlayerCharacter)) return walker;
    return live(controller->currentVehicle);
}

engine::Entity* MiniMap::targetWhileDriving(engine::Vec3 from) const {
    engine::Entity* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    // A link ends the search at once, even when an earlier root has already offered a collectible.
    // Collectibles are compared across all the active roots.
    for (const engine::Ref<engine::Entity>& root : levelRoots) {
        engine::Entity* level = live(root);
        if (!level) continue;
        // A chain shows only its next link, so an active link is the one to drive for.
        if (auto* link = level->getComponentInChildren<checkPoint>()) return &link->entity();
        if (auto* link = level->getComponentInChildren<StonesScript>()) return &link->entity();
        for (Collectible* pickup : level->getComponentsInChildren<Collectible>()) {
            // Measured in three dimensions, so a height difference counts although the map doesn't
            // show it.
            const float distance = engine::Vec3::distance(from, pickup->entity().transform().position());
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = &pickup->entity();
            }
        }
    }
    return nearest;
}

engine::Entity* MiniMap::targetOnFoot() const {
    for (const engine::Ref<engine::Entity>& root : levelRoots)
        if (engine::Entity* level = live(root))
            if (auto* goal = level->getComponentInChildren<LevelCompleteonTrigger>()) return &goal->entity();
    // Null when the vehicle is inactive too, which hides the target dot. nextTarget has already
    // checked that the controller exists.
    return live(GameController::Instance->currentVehicle);
}

engine::Entity* MiniMap::nextTarget() const {
    GameController* controller = GameController::Instance.get();
    if (!controller) return nullptr;
    if (live(controller->PlayerCharacter)) return targetOnFoot();
    engine::Entity* vehicle = live(controller->currentVehicle);
    return vehicle ? targetWhileDriving(vehicle->transform().position()) : nullptr;
}

engine::Vec2 MiniMap::onMap(engine::Vec3 world) const {
    const float half = mapSize / 2;
    // World z becomes map y, and the world's origin is the map's centre. With a world 1000 across
    // and a face of 300, x = 250 lands at 75.
    const engine::Vec2 at{world.x / worldSize_ * mapSize, world.z / worldSize_ * mapSize};
    // Off the face: pulled back along the line from the centre, so it still points the way.
    const float reach = std::max(std::abs(at.x), std::abs(at.y));
    // Both axes shrink by the same factor, which keeps the direction. With half = 150, a point at
    // (300, 100) has a reach of 300 and moves to (150, 50).
    return reach > half ? engine::Vec2{at.x * half / reach, at.y * half / reach} : at;
}

void MiniMap::place(engine::RectLayout& dot, std::optional<engine::Vec2> at) {
    dot.entity().setActive(at.has_value());
    if (at) dot.anchoredPosition = *at;
}

void MiniMap::onUpdate() {
    engine::Entity* who = worldSize_ > 0 ? player() : nullptr;
    if (!who) {
        place(*playerDot, std::nullopt);
        place(*headingDot, std::nullopt);
        place(*targetDot, std::nullopt);
        return;
    }
    const engine::Vec3 position = who->transform().position();
    const engine::Vec2 here = onMap(position);
    place(*playerDot, here);
    engine::Vec3 ahead = who->transform().forward();
    ahead.y = 0;
    // Looking straight up or down leaves no level direction to normalize, so north stands in.
    ahead = ahead.length() > 0 ? ahead.normalized() : engine::Vec3::forward();
    place(*headingDot, engine::Vec2{here.x + ahead.x * headingReach, here.y + ahead.z * headingReach});
    engine::Entity* target = nextTarget();
    place(*targetDot, target ? std::optional(onMap(target->transform().position())) : std::nullopt);
}

void MiniMap::describe(engine::Inspector& in) {
    in.field("playerDot", playerDot);
    in.field("headingDot", headingDot);
    in.field("targetDot", targetDot);
    in.field("worldSizes", worldSizes);
    in.field("worldLayers", worldLayers);
    in.field("levelRoots", levelRoots);
    in.field("mapSize", mapSize);
    in.field("headingReach", headingReach);
}

}  // namespace game
