#pragma once
// The tag of the collider that touched a trigger: the collider's own entity's, when physics names the
// collider, which on a vehicle built of parts may be a part rather than the vehicle's root.
#include <string>

#include "platform/engine/entity.h"
#include "platform/engine/physics_events.h"

namespace game {

inline const std::string& colliderTag(const engine::TriggerEvent& event) {
    if (engine::Component* collider = event.otherCollider.get()) return collider->entity().tag();
    return event.otherTag;
}

}  // namespace game
