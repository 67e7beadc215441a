#include "app/autopilot/pilot_sight.h"

#include <algorithm>
#include <cmath>

#include "gameplay/level/game_controller.h"
#include "menus/kit/game_play_rate_us_handler.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/car_controller.h"

namespace app {

namespace {

using engine::Entity;
using engine::Vec3;

constexpr float kDegrees = 57.29578f;
constexpr float kEyeHeight = 1.9f;  // above its own origin, clear of bumps and slopes underfoot
constexpr float kBodyRadius = 0.9f;
constexpr float kAnimalRadius = 7;   // an animal walks about; give it room
constexpr float kHazardMargin = 3;
constexpr float kGradeStep = 4;    // metres between feels of the ground ahead
constexpr float kFeelFrom = 40;    // metres above and below where it stands
constexpr float kSteepest = 0.36f;  // rise per metre that the vehicles climb from a slow start

bool shown(const engine::Ref<Entity>& e) { return e && e->activeInHierarchy(); }

float headingOf(const engine::Transform& t) {
    const Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * kDegrees;
}

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// How far from its middle a zone reaches: to its corners, whichever way it is turned.
float footprint(const Entity& e) {
    const auto* collider = e.getComponent<engine::Collider>();
    if (!collider) return 4;
    const Vec3 size = Vec3::scale(collider->size(), e.transform().lossyScale());
    return std::hypot(size.x, size.z) / 2;
}

}  // namespace

void PilotSight::gatherMarkers() {
    gathered_ = true;
    rateUs_ = engine_.findObjectOfType<game::GamePlayRateUsHandler>();
    for (Entity* e : engine_.allEntities(true)) {
        const std::string& tag = e->tag();
        if (tag == "Checkpoint") gates_.push_back({*e, 0});
        else if (tag == "Collectible") collectibles_.push_back({*e, 0});
        else if (tag == "Goal") goals_.push_back({*e, 0});
        else if (tag == "GetIn") getIns_.push_back({*e, 0});
        else if (tag == "GroundCollider") hazards_.push_back({*e, footprint(*e) + kHazardMargin});
        else if (tag == "Animal") animals_.push_back({*e, kAnimalRadius});
    }
}

PilotView PilotSight::look() {
    PilotView view;
    game::GameController* c = game::GameController::Instance.get();
    if (!c) return view;
    if (!gathered_) gatherMarkers();
    if (shown(c->gameCompleteScreen) || shown(c->gameFailedScreen)) return view;
    const Entity* self = nullptr;
    if (rateUs_ && shown(rateUs_->Rateusdialogue)) view.phase = PilotView::Phase::Dialog;
    else if (shown(c->AnimationCamera)) view.phase = PilotView::Phase::Tour;
    else if (shown(c->objectiveScreen)) view.phase = PilotView::Phase::Objective;
    if (shown(c->PlayerCharacter)) {
        self = c->PlayerCharacter.get();
        if (view.phase == PilotView::Phase::Over) view.phase = PilotView::Phase::OnFoot;
    } else if (shown(c->currentVehicle)) {
        self = c->currentVehicle.get();
        if (view.phase == PilotView::Phase::Over) view.phase = PilotView::Phase::Driving;
        if (const auto* car = self->getComponent<engine::CarController>()) view.forwardKmh = car->forwardSpeedKmh();
    }
    if (!self) return view;
    const engine::Transform& t = self->transform();
    view.position = t.position();
    view.heading = headingOf(t);
    view.uprightness = Vec3::dot(t.up(), Vec3::up());
    view.getInShown = shown(c->GoinsideTheCarBtn);
    aimAt(view);
    keepouts(view);
    view.clearance = [this, from = view.position, self](float heading, float reach) {
        return clearance(from, self, heading, reach);
    };
    return view;
}

Entity* PilotSight::nearestLive(const std::vector<Marker>& markers, Vec3 from) const {
    Entity* best = nullptr;
    float bestDistance = 0;
    for (const Marker& m : markers) {
        if (!shown(m.entity)) continue;
        const float d = flatDistance(m.entity->transform().position(), from);
        if (!best || d < bestDistance) best = m.entity.get(), bestDistance = d;
    }
    return best;
}

// The marker a player heads for: the lit gate, the nearest pickup still there (kept until it is taken, so
// that two at the same distance do not pull it back and forth), the goal; on foot, the vehicle to get in.
void PilotSight::aimAt(PilotView& view) {
    const bool onFoot = view.phase == PilotView::Phase::OnFoot ||
                        shown(game::GameController::Instance->PlayerCharacter);
    const Entity* target = onFoot ? nearestLive(getIns_, view.position) : nullptr;
    if (!target) target = nearestLive(gates_, view.position);
    view.targetIsGate = target != nullptr && !onFoot;
    if (!target) {
        if (!shown(chosen_)) chosen_ = nearestLive(collectibles_, view.position);
        target = chosen_.get();
    }
    if (!target) target = nearestLive(goals_, view.position);
    if (target) view.target = target->transform().position();
    if (view.targetIsGate) view.gateFacing = target->transform().forward();
}

void PilotSight::keepouts(PilotView& view) const {
    for (const auto* list : {&hazards_, &animals_})
        for (const Marker& m : *list)
            if (shown(m.entity)) view.keepouts.push_back({m.entity->transform().position(), m.radius, list == &animals_});
}

float PilotSight::clearance(Vec3 from, const Entity* self, float heading, float reach) const {
    const auto* physics = engine_.services().has<engine::Physics>() ? &engine_.services().get<engine::Physics>() : nullptr;
    if (!physics) return reach;
    const float radians = heading / kDegrees;
    const Vec3 direction{std::sin(radians), 0, std::cos(radians)};
    engine::QueryFilter filter;
    filter.triggers = engine::TriggerHits::Skip;
    filter.ignore = self;
    const auto hit = physics->sphereCast(from + Vec3{0, kEyeHeight, 0}, kBodyRadius, direction, reach, filter);
    // Ground rising ahead is a slope to drive up, not a wall, unless it is too steep to climb.
    const float solid = !hit || hit->normal.y > 0.55f ? reach : hit->distance;
    return std::min(solid, climbable(*physics, from, direction, solid, filter));
}

// How far along `direction` the ground stays gentle enough to drive up, felt for every few metres.
float PilotSight::climbable(const engine::Physics& physics, Vec3 from, Vec3 direction, float reach,
                            const engine::QueryFilter& filter) const {
    float last = from.y;
    for (float along = kGradeStep; along <= reach; along += kGradeStep) {
        const Vec3 above = from + direction * along + Vec3{0, kFeelFrom, 0};
        const auto ground = physics.raycast(above, {0, -1, 0}, 2 * kFeelFrom, filter);
        if (!ground) continue;
        if (ground->point.y - last > kSteepest * kGradeStep) return along - kGradeStep;
        last = ground->point.y;
    }
    return reach;
}

}  // namespace app
