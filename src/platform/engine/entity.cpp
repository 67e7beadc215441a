/*
 * Builds an entity with its Transform and hands activation and new components on to the engine's
 * lifecycle.
 */
#include "platform/engine/entity.h"

#include "platform/engine/engine.h"

namespace engine {

Entity::Entity(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine), scene_(&scene), name_(std::move(name)) {
    // Bypasses attach, so the Transform comes first in the list and the lifecycle is not told.
    auto transform = std::make_unique<Transform>();
    transform->entity_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

Entity::~Entity() = default;

void Entity::setActive(bool active) { engine_->lifecycle().setActive(*this, active); }

void Entity::attach(std::unique_ptr<Component> component) {
    if (destroyed()) throw EngineError("cannot add a component to '" + name_ + "': it was destroyed");
    component->entity_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    // Last, since hooks run in here may already look the component up.
    engine_->lifecycle().componentAdded(*this, added);
}

}  // namespace engine
