#pragma once
// A running tween, as its starter holds it: it can be asked whether it still runs and be killed.
#include <cstdint>

#include "platform/engine/ref.h"

namespace engine {

class Tweener;

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Ref<Tweener> owner, std::uint64_t id) : owner_(owner), id_(id) {}

    // False once it reached its target, was killed, or its entity was destroyed.
    bool running() const;
    // Leaves the value where the last step put it.
    void kill();

private:
    Ref<Tweener> owner_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
