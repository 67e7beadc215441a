#pragma once
// What a script is told when a trigger volume is entered or left, or when a collision happens.
#include <string>

#include "platform/engine/ref.h"
#include "platform/engine/vec3.h"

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
    Ref<Component> otherCollider;  // when physics knows it
    Vec3 point;                    // where the two first touched, in world space
    Vec3 normal;                   // from the other side towards this one
    float impulse = 0;             // how hard, in newton seconds: a scrape is near 0, a crash is large
};

}  // namespace engine
