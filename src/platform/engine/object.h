#pragma once
// Anything a Ref can point at: entities and components. Destroying an object expires its token, so every
// Ref to it reads as empty from then on, although the memory itself is freed only at the end of the frame.
#include <memory>

namespace engine {

class Object {
public:
    Object() : token_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    bool destroyed() const { return token_ == nullptr; }
    std::weak_ptr<void> token() const { return token_; }

private:
    friend class EntityLifecycle;
    void expire() { token_.reset(); }

    std::shared_ptr<char> token_;
};

}  // namespace engine
