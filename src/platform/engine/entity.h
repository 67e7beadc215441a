/*
 * Keeps a scene object's components in one owning list and answers typed lookups by trying
 * dynamic_cast on them, passing over destroyed ones. Switching, attaching and destroying go
 * through EntityLifecycle, a friend that writes the private flags and runs the script hooks. The
 * Transform is one of the listed components, and its children carry the searches down the tree.
 */
#pragma once
// A scene object: a name, a tag, its own active flag, a Transform and the components attached to it.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine_error.h"
#include "platform/engine/transform.h"

namespace engine {

class Engine;
class Scene;

class Entity : public Object {
public:
    Entity(Engine& engine, Scene& scene, std::string name);
    ~Entity() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // Kept by EntityLifecycle::refresh from the own flag and the parent's result: an entity with
    // activeSelf true under an inactive parent has false here.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const { return *engine_; }

    // Attaches a new component. On an active entity its creation and enable hooks run at once, unless a
    // scene or template is being built, in which case they run when the build is complete.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move empties owned; the component itself stays at its address.
        T& component = *owned;
        attach(std::move(owned));
        return component;
    }

    template <class T>
    T* getComponent() const {
        // A derived type matches too, so asking for SceneScript finds the first script attached,
        // of whatever class.
        for (auto& c : components_)
            if (auto* found = dynamic_cast<T*>(c.get()); found && !found->destroyed()) return found;
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* found = dynamic_cast<T*>(c.get()); found && !found->destroyed()) out.push_back(found);
        return out;
    }

    template <class T>
    T& requireComponent() const {
        if (T* found = getComponent<T>()) return *found;
        throw EngineError("'" + name_ + "' has no " + readableTypeName(typeid(T).name()));
    }

    // This entity first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // Ends the whole branch, since nothing under an inactive entity is active in the
        // hierarchy.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = getComponent<T>()) return found;
        for (Transform* child : transform_->children())
            if (T* found = child->entity().getComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }

    // Includes destroyed components, which the typed lookups leave out. Hooks may add to this
    // list, so copy what is needed before running them.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class EntityLifecycle;
    friend class Scene;

    void attach(std::unique_ptr<Component> component);

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* found = dynamic_cast<T*>(c.get()); found && !found->destroyed()) out.push_back(found);
        for (Transform* child : transform_->children()) child->entity().collectInChildren(out, includeInactive);
    }

    Engine* engine_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // Set when destruction is queued or begins; it keeps the entity from being queued twice and
    // its scripts from hearing onEnable.
    bool destroyPending_ = false;
    // Points at an element of components_, which owns it.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
