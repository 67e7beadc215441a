#pragma once
// The rules for when scripts hear onCreate, onEnable, onDisable and onDestroy: as entities are created,
// activated, moved, built into scenes and templates, and destroyed (at the end of the frame or at once).
#include <utility>
#include <vector>

namespace engine {

class Component;
class Engine;
class Entity;
class Scene;
class SceneScript;

class EntityLifecycle {
public:
    explicit EntityLifecycle(Engine& engine) : engine_(engine) {}

    // While a build is open, new entities and components wait; closing it brings them up in creation order.
    // Builds nest; the outermost one closing brings up everything built inside it.
    class BuildScope {
    public:
        explicit BuildScope(EntityLifecycle& lifecycle) : lifecycle_(lifecycle) { ++lifecycle_.building_; }
        ~BuildScope() { lifecycle_.endBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        EntityLifecycle& lifecycle_;
    };

    void entityCreated(Entity& entity);
    void componentAdded(Entity& entity, Component& component);
    void setActive(Entity& entity, bool active);
    void scriptEnabledChanged(SceneScript& script);
    void reparent(Entity& entity, Entity* parent, bool worldPositionStays);
    void moveToScene(Entity& entity, Scene& scene);

    // Deferred to the end of the frame, so the current operation can go on using the entity.
    void destroy(Entity& entity);
    // Hooks run now and every reference to the entity reads empty from here on.
    void destroyNow(Entity& entity);
    void flushDestroys();
    // Whether anything was destroyed since the last call, so that the memory sweep can skip quiet frames.
    bool takeDestroyed() { return std::exchange(destroyedSinceAsked_, false); }

private:
    void endBuild();
    void bringUp(SceneScript& script);
    void bringDown(SceneScript& script);
    void refresh(Entity& entity, bool parentActive);
    void teardown(Entity& entity);
    void detach(Entity& entity);

    Engine& engine_;
    int building_ = 0;
    std::vector<Entity*> built_;
    std::vector<Entity*> toDestroy_;
    bool destroyedSinceAsked_ = false;
};

}  // namespace engine
