#pragma once
// The engine's other modules (preferences, device, audio, UI...) registered by type, so that the engine
// itself depends on none of them. The app provides each at start; scripts look them up.
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/engine_error.h"

namespace engine {

class Services {
public:
    template <class T>
    void provide(T& service) {
        services_[std::type_index(typeid(T))] = &service;
    }
    template <class T>
    void remove() {
        services_.erase(std::type_index(typeid(T)));
    }
    template <class T>
    bool has() const {
        return services_.contains(std::type_index(typeid(T)));
    }
    template <class T>
    T& get() const {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end())
            throw EngineError("no " + readableTypeName(typeid(T).name()) + " was provided to the engine (forgot to call services().provide?)");
        return *static_cast<T*>(it->second);
    }

private:
    std::unordered_map<std::type_index, void*> services_;
};

}  // namespace engine
