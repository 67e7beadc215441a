#pragma once
// What a script is told when a trigger volume is entered or left, or when a collision happens.
#include <string>

#include "platform/engine/ref.h"

namespace engine {

class Entity;
class Component;

struct TriggerEvent {
    Ref<Component> otherCollider;  // the other side's collider, when physics knows it
    Ref<Entity> other;             // the other side's entity
    std::string otherTag;
};

struct CollisionEvent {
    Ref<Entity> other;
    std::string otherTag;
};

}  // namespace engine
