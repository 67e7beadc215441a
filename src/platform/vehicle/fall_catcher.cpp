/*
 * Compares the walker's height with a limit under the lowest ground on a physics step, then either
 * records the position or restores the last one recorded.
 */
#include "platform/vehicle/fall_catcher.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/on_foot_character.h"

namespace engine {

void FallCatcher::onPhysicsStep() {
    const OnFootCharacter* walker = entity().getComponent<OnFootCharacter>();
    if (!walker || !engine().services().has<PhysicsWorld>()) return;
    Transform& t = transform();
    // Once set, the floor is kept, so later ground changes do not move the limit.
    if (!floor_) floor_ = engine().services().get<PhysicsWorld>().lowestGround(t.position().y);
    if (t.position().y > *floor_ - CarController::kFallMargin) {
        // The first position above the limit counts even in mid-air, giving a fall before any
        // landing somewhere to return to.
        if (walker->grounded() || !stood_) stood_ = t.position();
        return;
    }
    t.setPosition(*stood_);
    ++timesCaught_;
    log().info("FallCatcher on '" + entity().name() + "': back on the ground after a fall");
}

void FallCatcher::describe(Inspector& in) { in.readOnly("timesCaught", timesCaught_); }

}  // namespace engine
