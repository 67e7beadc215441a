#pragma once
// A stricter singleton base: the instance is found or created on first use under a lock, the script never
// registers itself, and once any instance has been destroyed the accessor refuses to create another for
// the rest of the run. It reports what it does in the log.
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/engine/engine.h"

namespace game {

template <class T>
class Singleton : public engine::SceneScript {
public:
    // nullptr once any instance has been destroyed.
    static T* Instance() {
        engine::Engine& engine = engine::Engine::current();
        const std::string typeName = engine::readableTypeName(typeid(T).name());
        if (applicationIsQuitting) {
            engine.log().warning("[Singleton] Instance '" + typeName +
                                 "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard lock(_lock);
        // Only this thread can get here while a copy is being made: its creation step is asking.
        if (_creating) return _creating->getComponent<T>();
        if (!_instance) {
            _instance = engine.findObjectOfType<T>();
            if (engine.countOfType<T>() > 1) {
                engine.log().error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopenning the scene might fix it.");
                return _instance.get();
            }
            if (!_instance) {
                engine::Entity& entity = engine.createEntity(typeName + " (Singleton)");
                _instance = &create(entity);
                engine.dontDestroyOnLoad(entity);
                engine.log().info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                                  entity.name() + " (Entity)' was created with Staybound.");
            } else {
                engine.log().info("[Singleton] Using instance already created: " + _instance->entity().name());
            }
        }
        return _instance.get();
    }

    void onDestroy() override { applicationIsQuitting = true; }

private:
    // Attaching runs the new script's creation step at once, and that step may read Instance itself.
    static T& create(engine::Entity& entity) {
        struct Made {
            ~Made() { _creating = nullptr; }
        } made;
        _creating = &entity;
        return entity.addComponent<T>();
    }

    static inline engine::Ref<T> _instance;
    // Recursive, so that a creation step reading Instance gets the copy being made instead of a deadlock.
    static inline std::recursive_mutex _lock;
    static inline engine::Entity* _creating = nullptr;
    static inline bool applicationIsQuitting = false;
};

}  // namespace game
