#pragma once
// A checked reference to an entity or component, as a scene field holds it: it reads as empty once its
// target is destroyed, and using an empty one raises an EngineError instead of crashing.
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/engine_error.h"
#include "platform/engine/object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target_) token_ = static_cast<const Object*>(target_)->token();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or nullptr when empty or destroyed.
    T* get() const { return token_.expired() ? nullptr : target_; }
    explicit operator bool() const { return get() != nullptr; }

    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }
    T& checked() const {
        T* target = get();
        if (!target) throw EngineError("reference to " + readableTypeName(typeid(T).name()) + " is empty or destroyed");
        return *target;
    }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* target_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace engine
