/*
 * Draws the player, their heading, the next target and the course as dots on a square map face.
 * onStart picks the world from the stored level set, which gives the scale onMap uses to turn
 * world positions into offsets from the face's centre. onUpdate then moves the dots, or hides them
 * while there is no world size or no player. The course is laid out from the first update that has
 * a target, and its dots are then left in place.
 */
#include "gameplay/hud/mini_map.h"

#include <algorithm>
#include <cmath>

#include "frame/pref_keys.h"
#include "gameplay/hud/ui_kit.h"
#include "gameplay/level/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"

namespace game {

namespace {

constexpr engine::Color kCourseDot{1, 0.78f, 0.3f, 0.9f};

float groundDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

}  // namespace

void MiniMap::onStart() {
    const int levelSet = PrefKeys::EnvironmentType.get(engine().services().get<engine::PrefsStore>());
    // A stored level set with no world leaves the map blank, as the scene is without a world.
    if (levelSet < 0 || levelSet >= worldSizes.size()) return;
    worldSize_ = worldSizes[levelSet];
    // worldLayers is indexed by a number checked against worldSizes only, so the two lists must be
    // filled in step.
    worldLayers[levelSet]->setActive(true);
}

engine::Entity* MiniMap::player() const {
    const GameController* controller = GameController::Instance.get();
    return controller ? controller->player() : nullptr;
}

engine::Entity* MiniMap::nextTarget() const {
    const std::optional<CourseTarget> target = CourseTarget::next(levelRoots);
    return target ? target->entity : nullptr;
}

// Height is ignored, so the distance shown is the one over the ground, rounded to the nearest
// metre.
std::string MiniMap::labelOf(const CourseTarget& target, engine::Vec3 from) {
    const long metres = std::lround(groundDistance(from, target.entity->transform().position()));
    return std::string(CourseTarget::nameOf(target.kind)) + " " + std::to_string(metres) + " m";
}

// Takes the world as centred on the origin and needs worldSize_ above zero, which onUpdate checks
// before anything is placed.
engine::Vec2 MiniMap::onMap(engine::Vec3 world) const {
    const float half = mapSize / 2;
    const engine::Vec2 at{world.x / worldSize_ * mapSize, world.z / worldSize_ * mapSize};
    // Off the face: pulled back along the line from the centre, so it still points the way.
    const float reach = std::max(std::abs(at.x), std::abs(at.y));
    // Scaling both axes by the same factor keeps the direction: with a 300 face and a 600 world,
    // (450, 150) maps to (225, 75) and is pulled back to (150, 50).
    return reach > half ? engine::Vec2{at.x * half / reach, at.y * half / reach} : at;
}

void MiniMap::place(engine::RectLayout& dot, std::optional<engine::Vec2> at) {
    dot.entity().setActive(at.has_value());
    if (at) dot.anchoredPosition = *at;
}

// A chevron: the tip ahead of the player's dot, its wings swept back on either side.
void MiniMap::placeHeading(engine::Vec2 here, engine::Vec3 forward) {
    forward.y = 0;
    // Looking straight up or down leaves no level direction to normalize, so the chevron falls
    // back to +z.
    forward = forward.length() > 0 ? forward.normalized() : engine::Vec3::forward();
    // side is the player's right: facing +z, ahead is (0, 1) and side is (1, 0).
    const engine::Vec2 ahead{forward.x, forward.z}, side{forward.z, -forward.x};
    auto at = [&](float along, float across) {
        return engine::Vec2{here.x + ahead.x * along + side.x * across, here.y + ahead.y * along + side.y * across};
    };
    place(*headingDot, at(headingReach, 0));
    for (int w = 0; w < headingWings.size(); ++w) {
        // Wings come in pairs, even to the left and odd to the right: 0 and 1 sit 7 back and 7
        // out, 2 and 3 sit 14 back and 14 out.
        const auto step = static_cast<float>(w / 2 + 1) * 7;
        place(*headingWings[w], at(headingReach - step, w % 2 == 0 ? -step : step));
    }
}

// Leaves the course's dots and the world's layer as they are.
void MiniMap::hideAll() {
    place(*playerDot, std::nullopt);
    place(*headingDot, std::nullopt);
    for (const engine::Ref<engine::RectLayout>& wing : headingWings) place(*wing, std::nullopt);
    place(*targetDot, std::nullopt);
    targetStrip->setActive(false);
}

// The line is drawn once, from where the player stands when the level's first target is there to reach;
// passed gates keep their place on it, so the player sees the whole course and where on it they are.
void MiniMap::drawCourse(engine::Vec3 start) {
    course_ = CourseTarget::route(levelRoots, start);
    for (std::size_t i = 0; i + 1 < course_.size(); ++i) {
        const engine::Vec2 a = onMap(course_[i]), b = onMap(course_[i + 1]);
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // At least one dot, so a leg shorter than the spacing still shows and t never divides by
        // zero.
        const int dots = std::max(1, static_cast<int>(length / courseDotSpacing));
        for (int d = 0; d < dots; ++d) {
            // t stops short of 1 because the next leg starts on that point: a leg of 50 at a
            // spacing of 8 gets 6 dots, from 0 to 5/6.
            const float t = static_cast<float>(d) / static_cast<float>(dots);
            const engine::Vec2 at{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            ui::image(*courseLayer, "Dot", {{0.5f, 0.5f}, {0.5f, 0.5f}, at, {5, 5}}, kCourseDot).raycastTarget = false;
        }
    }
}

void MiniMap::onUpdate() {
    engine::Entity* who = worldSize_ > 0 ? player() : nullptr;
    if (!who) {
        hideAll();
        return;
    }
    const engine::Vec3 position = who->transform().position();
    const engine::Vec2 here = onMap(position);
    place(*playerDot, here);
    placeHeading(here, who->transform().forward());
    const std::optional<CourseTarget> target = CourseTarget::next(levelRoots);
    // An empty course_ means not drawn yet; should the route come back empty, it is asked for
    // again on the next update.
    if (target && course_.empty()) drawCourse(position);
    // A target beyond the face shows at its edge, through onMap.
    place(*targetDot, target ? std::optional(onMap(target->entity->transform().position())) : std::nullopt);
    targetStrip->setActive(target.has_value());
    if (target) targetLabel->text = labelOf(*target, position);
}

void MiniMap::describe(engine::Inspector& in) {
    in.field("playerDot", playerDot);
    in.field("headingDot", headingDot);
    in.field("headingWings", headingWings);
    in.field("targetDot", targetDot);
    in.field("targetStrip", targetStrip);
    in.field("targetLabel", targetLabel);
    in.field("courseLayer", courseLayer);
    in.field("worldSizes", worldSizes);
    in.field("worldLayers", worldLayers);
    in.field("levelRoots", levelRoots);
    in.field("mapSize", mapSize);
    in.field("headingReach", headingReach);
    in.field("courseDotSpacing", courseDotSpacing);
}

}  // namespace game
