#pragma once
// A loaded scene: the entities it owns, in creation order, and its root entities in order. The
// persistent scene holds the entities kept alive across scene loads.
#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class Entity;
class Transform;

class Scene {
public:
    Scene(Engine& engine, std::string name, bool persistent);
    ~Scene();

    const std::string& name() const { return name_; }
    bool persistent() const { return persistent_; }

    // A new active entity in this scene, at the root or under `parent` (which must be in this scene).
    Entity& createEntity(std::string name, Transform* parent = nullptr);

    const std::vector<Entity*>& roots() const { return roots_; }
    // Every entity not yet destroyed, in creation order, roots and children alike.
    std::vector<Entity*> entities() const;
    std::size_t entityCount() const { return entities_.size(); }

    // Per-scene settings of other modules (render settings, say), created on first use.
    template <class T>
    T& settings() {
        auto& slot = settings_[std::type_index(typeid(T))];
        if (!slot.has_value()) slot = std::make_shared<T>();
        return *std::any_cast<std::shared_ptr<T>&>(slot);
    }

private:
    friend class EntityLifecycle;
    friend class SceneLoader;

    void adopt(std::unique_ptr<Entity> entity);
    std::unique_ptr<Entity> release(Entity& entity);
    void addRoot(Entity& entity);
    void removeRoot(Entity& entity);
    // Frees the memory of entities destroyed during the frame.
    void sweep();

    Engine& engine_;
    std::string name_;
    bool persistent_;
    std::vector<std::unique_ptr<Entity>> entities_;
    std::vector<Entity*> roots_;
    std::unordered_map<std::type_index, std::any> settings_;
};

}  // namespace engine
