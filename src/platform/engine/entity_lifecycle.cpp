/*
 * Decides when scripts hear onCreate, onEnable, onDisable and onDestroy as entities are built,
 * switched, moved and destroyed. Two flags on the script, created_ and enabledHookDone_, let
 * bringUp and bringDown be called again without repeating a hook. While a build is open, entities
 * gather in built_ and their hooks wait for the outermost endBuild. Destruction is queued by
 * destroy and carried out by flushDestroys, or done at once by destroyNow; either way objects are
 * expired here, not freed.
 */
#include "platform/engine/entity_lifecycle.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace engine {

namespace {
template <class F>
void forEachScript(Entity& entity, F&& visit) {
    // A copy: hooks may add components to the entity they run on.
    std::vector<SceneScript*> scripts;
    for (auto& c : entity.components())
        if (auto* s = dynamic_cast<SceneScript*>(c.get())) scripts.push_back(s);
    for (SceneScript* s : scripts) visit(*s);
}

// The walk starts at the entity itself, so an entity counts as its own ancestor and reparent also
// refuses to put it under itself.
bool isAncestor(const Entity& maybeAncestor, const Entity& entity) {
    for (Transform* p = &entity.transform(); p; p = p->parent())
        if (&p->entity() == &maybeAncestor) return true;
    return false;
}
}  // namespace

void EntityLifecycle::endBuild() {
    // Builds nest: instantiating with a pose opens two, so the inner end takes building_ from 2 to
    // 1 and returns, and the outer one runs the hooks.
    if (--building_ > 0) return;
    std::vector<Entity*> built;
    built.swap(built_);
    for (Entity* entity : built) {
        if (entity->destroyed() || !entity->activeInHierarchy()) continue;
        forEachScript(*entity, [&](SceneScript& s) { bringUp(s); });
    }
}

void EntityLifecycle::entityCreated(Entity& entity) {
    if (building_ > 0) built_.push_back(&entity);
}

void EntityLifecycle::componentAdded(Entity& entity, Component& component) {
    auto* script = dynamic_cast<SceneScript*>(&component);
    if (!script) return;
    if (building_ > 0) {
        if (std::find(built_.begin(), built_.end(), &entity) == built_.end()) built_.push_back(&entity);
        return;
    }
    if (entity.activeInHierarchy()) bringUp(*script);
}

void EntityLifecycle::bringUp(SceneScript& script) {
    if (script.destroyed() || !script.entity().activeInHierarchy()) return;
    if (!script.created_) {
        // Set before the hook runs, so an onCreate that throws is not tried again and one that
        // toggles its own script does not start a second.
        script.created_ = true;
        engine_.guarded(script, "onCreate", [&] { script.onCreate(); });
    }
    // onCreate may have destroyed or deactivated its own entity, or disabled itself.
    if (script.destroyed() || script.entity().destroyPending_ || !script.isActiveAndEnabled() || script.enabledHookDone_)
        return;
    script.enabledHookDone_ = true;
    engine_.guarded(script, "onEnable", [&] { script.onEnable(); });
    engine_.ticker().scriptEnabled(script);
}

void EntityLifecycle::bringDown(SceneScript& script) {
    if (!script.enabledHookDone_) return;
    script.enabledHookDone_ = false;
    engine_.guarded(script, "onDisable", [&] { script.onDisable(); });
}

void EntityLifecycle::scriptEnabledChanged(SceneScript& script) {
    if (building_ > 0 || !script.created_) return;
    if (script.isActiveAndEnabled()) bringUp(script);
    else bringDown(script);
}

void EntityLifecycle::setActive(Entity& entity, bool active) {
    if (entity.activeSelf_ == active || entity.destroyed()) return;
    entity.activeSelf_ = active;
    Transform* parent = entity.transform().parent();
    refresh(entity, parent ? parent->entity().activeInHierarchy() : true);
}

void EntityLifecycle::refresh(Entity& entity, bool parentActive) {
    bool nowActive = parentActive && entity.activeSelf_;
    // Descendants take only this result from above, so when it stays the same nothing below can
    // change: switching on a child of an inactive parent ends here.
    if (nowActive == entity.activeInHierarchy_) return;
    entity.activeInHierarchy_ = nowActive;
    if (building_ == 0) {
        forEachScript(entity, [&](SceneScript& s) {
            if (nowActive) {
                bringUp(s);
            } else {
                bringDown(s);
                engine_.routines().stopAll(s);
            }
        });
    } else if (nowActive) {
        built_.push_back(&entity);
    }
    std::vector<Transform*> children = entity.transform().children();
    for (Transform* child : children) refresh(child->entity(), entity.activeInHierarchy_);
}

void EntityLifecycle::reparent(Entity& entity, Entity* parent, bool worldPositionStays) {
    if (parent && isAncestor(entity, *parent))
        throw EngineError("cannot put '" + entity.name() + "' under '" + parent->name() + "', which is inside it");
    Transform& t = entity.transform();
    // The world pose has to be read while the old parent still counts; detach clears that link.
    Vec3 position = t.position();
    Quat rotation = t.rotation();
    detach(entity);
    if (parent) {
        if (&parent->scene() != &entity.scene()) moveToScene(entity, parent->scene());
        t.parent_ = &parent->transform();
        parent->transform().children_.push_back(&t);
    } else {
        entity.scene().addRoot(entity);
    }
    if (worldPositionStays) {
        t.setPosition(position);
        t.setRotation(rotation);
    }
    refresh(entity, parent ? parent->activeInHierarchy() : true);
}

void EntityLifecycle::detach(Entity& entity) {
    Transform& t = entity.transform();
    if (t.parent_) {
        std::erase(t.parent_->children_, &t);
        t.parent_ = nullptr;
    } else {
        entity.scene().removeRoot(entity);
    }
}

void EntityLifecycle::moveToScene(Entity& entity, Scene& scene) {
    Scene& from = entity.scene();
    if (&from == &scene) return;
    bool root = entity.transform().parent() == nullptr;
    if (root) from.removeRoot(entity);
    std::vector<Entity*> subtree{&entity};
    // Walked by index because the list grows on the way, which could invalidate iterators; parents
    // come before their children.
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform().children()) subtree.push_back(&c->entity());
    for (Entity* e : subtree) scene.adopt(from.release(*e));
    if (root) scene.addRoot(entity);
}

void EntityLifecycle::destroy(Entity& entity) {
    if (entity.destroyed() || entity.destroyPending_) return;
    entity.destroyPending_ = true;
    toDestroy_.push_back(&entity);
}

void EntityLifecycle::destroyNow(Entity& entity) {
    if (entity.destroyed()) return;
    // Teardown comes first so that the hooks still find the entity under its parent; its
    // descendants stay linked to it.
    teardown(entity);
    detach(entity);
}

void EntityLifecycle::teardown(Entity& entity) {
    entity.destroyPending_ = true;
    std::vector<Transform*> children = entity.transform().children();
    // Depth first, so a parent's onDestroy runs after those of everything below it.
    for (Transform* child : children) teardown(child->entity());
    forEachScript(entity, [&](SceneScript& s) {
        if (entity.activeInHierarchy_) bringDown(s);
        if (s.created_ && !s.destroyed()) engine_.guarded(s, "onDestroy", [&] { s.onDestroy(); });
        // After the hooks, so that calls and routines they started are dropped too.
        engine_.scheduler().cancelAll(s);
        engine_.routines().stopAll(s);
    });
    // Only once the scripts here have had their hooks, so that those can still look up the
    // entity's other components.
    for (auto& c : entity.components()) c->expire();
    entity.expire();
    destroyedSinceAsked_ = true;
}

void EntityLifecycle::flushDestroys() {
    // onDestroy hooks may destroy more; those go in this same pass.
    while (!toDestroy_.empty()) {
        std::vector<Entity*> batch;
        batch.swap(toDestroy_);
        for (Entity* e : batch) destroyNow(*e);
    }
}

}  // namespace engine
