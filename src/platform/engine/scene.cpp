/*
 * Owns a scene's entities and keeps a separate list of plain pointers to the roots. release and
 * adopt pass ownership between scenes without touching the root lists, which addRoot and
 * removeRoot change on their own.
 */
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/entity.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, bool persistent)
    : engine_(engine), name_(std::move(name)), persistent_(persistent) {}

Scene::~Scene() = default;

Entity& Scene::createEntity(std::string name, Transform* parent) {
    auto owned = std::make_unique<Entity>(engine_, *this, std::move(name));
    Entity& entity = *owned;
    entities_.push_back(std::move(owned));
    // Every new entity begins as a root, even with a parent; reparenting follows once the
    // lifecycle knows it.
    roots_.push_back(&entity);
    engine_.lifecycle().entityCreated(entity);
    if (parent) engine_.lifecycle().reparent(entity, &parent->entity(), false);
    return entity;
}

std::vector<Entity*> Scene::entities() const {
    std::vector<Entity*> out;
    out.reserve(entities_.size());
    for (auto& e : entities_)
        if (!e->destroyed()) out.push_back(e.get());
    return out;
}

void Scene::adopt(std::unique_ptr<Entity> entity) {
    entity->scene_ = this;
    entities_.push_back(std::move(entity));
}

std::unique_ptr<Entity> Scene::release(Entity& entity) {
    // The entity must belong to this scene, since the search result is used directly.
    auto it = std::find_if(entities_.begin(), entities_.end(), [&](auto& e) { return e.get() == &entity; });
    std::unique_ptr<Entity> owned = std::move(*it);
    entities_.erase(it);
    return owned;
}

void Scene::addRoot(Entity& entity) { roots_.push_back(&entity); }

void Scene::removeRoot(Entity& entity) { std::erase(roots_, &entity); }

void Scene::sweep() {
    // Only ownership is dropped here, so a destroyed root must have left roots_ before this runs.
    std::erase_if(entities_, [](auto& e) { return e->destroyed(); });
}

}  // namespace engine
