/*
 * Places and turns the arrow in the late update, once it has found whom to float over and what
 * comes next on the course. guided() gives the player or null, and a target is looked up only for
 * a player, so a set target_ also means there is someone to float over. heading_ carries the eased
 * direction from frame to frame, and shown_ tells a fresh appearance from a continuing one.
 */
#include "gameplay/hud/guide_arrow.h"

#include <cmath>

#include "gameplay/level/game_controller.h"
#include "platform/engine/drawn_placement.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/engine/quat.h"

namespace game {

namespace {

constexpr float kDegrees = 57.2957795f;

float headingOf(engine::Vec3 direction) { return std::atan2(direction.x, direction.z) * kDegrees; }

}  // namespace

engine::Entity* GuideArrow::guided() const {
    const GameController* controller = GameController::Instance.get();
    if (!controller || controller->isFreeMode || !controller->playerCanAct() || controller->runDecided())
        return nullptr;
    return controller->player();
}

void GuideArrow::turnTowards(float wanted, float seconds) {
    // On appearing, the arrow snaps to its target; easing from the heading it was hidden with
    // would show a needless sweep.
    if (!shown_) {
        heading_ = wanted;
        return;
    }
    // The remainder picks the short way round: from 170 to -170 it turns by 20 degrees, not -340.
    // The exponential share keeps the easing the same at different frame rates.
    heading_ += std::remainder(wanted - heading_, 360.0f) * (1 - std::exp(-turnRate * seconds));
    heading_ = std::remainder(heading_, 360.0f);
}

void GuideArrow::onLateUpdate() {
    engine::Entity* who = guided();
    target_ = who ? CourseTarget::next(levelRoots) : std::nullopt;
    arrow->setActive(target_.has_value());
    if (!target_) {
        shown_ = false;
        return;
    }
    // Where the player is drawn, not where physics last left them, or the arrow judders over the car.
    const engine::DrawnPlacement drawn = engine::DrawnPlacement::of(engine().services());
    const engine::Vec3 over = drawn.position(who->transform());
    const bool walking = GameController::Instance->playerWalks();
    transform().setPosition(over + engine::Vec3{0, walking ? heightOverWalker : heightOverVehicle, 0});
    transform().setLocalScale(engine::Vec3::one() * (walking ? walkerSize : 1));

    const engine::Vec3 toTarget = target_->entity->transform().position() - over;
    // Standing on the target, the arrow keeps its way rather than spin.
    if (std::hypot(toTarget.x, toTarget.z) > 0.5f)
        turnTowards(headingOf(toTarget), static_cast<float>(engine().clock().deltaTime()));
    const float behind = headingOf(who->transform().forward());
    const engine::Vec3 across = engine::Quat::angleAxis(behind, engine::Vec3::up()) * engine::Vec3::right();
    // The heading turn applies first, then the tilt about the player's right, not the arrow's own.
    transform().setRotation(engine::Quat::angleAxis(-lean, across) *
                            engine::Quat::angleAxis(heading_, engine::Vec3::up()));
    // Set last, as turnTowards needs the old value to know when to snap.
    shown_ = true;
}

void GuideArrow::describe(engine::Inspector& in) {
    in.field("arrow", arrow);
    in.field("levelRoots", levelRoots);
    in.field("heightOverVehicle", heightOverVehicle);
    in.field("heightOverWalker", heightOverWalker);
    in.field("walkerSize", walkerSize);
    in.field("turnRate", turnRate);
    in.field("lean", lean);
    in.readOnly("heading", heading_);
}

}  // namespace game
