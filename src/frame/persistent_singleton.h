#pragma once
// The base of scripts that exist once for the whole run and outlive scene loads. The first copy to be
// created registers itself and is kept alive; any later copy (say, in a scene loaded again) destroys its
// own entity. Asking for Instance() before any copy exists finds one in the loaded scenes or creates one.
#include "platform/engine/engine.h"

namespace game {

template <class T>
class PersistentSingleton : public engine::SceneScript {
public:
    static T& Instance() {
        if (!_instance) _instance = engine::Engine::current().findObjectOfType<T>();
        if (!_instance) {
            // Attaching runs onCreate at once, which registers the new script and keeps it alive.
            engine::Entity& entity = engine::Engine::current().createEntity("");
            entity.addComponent<T>();
        }
        return *_instance;
    }

protected:
    void onCreate() override {
        if (!_instance) {
            _instance = static_cast<T*>(this);
            engine().dontDestroyOnLoad(entity());
        } else if (_instance.get() != this) {
            engine().destroy(entity());
        }
    }

    static inline engine::Ref<T> _instance;
};

}  // namespace game
