#pragma once
// The base of every game script. The engine calls the hooks below at fixed moments of the frame (see
// Engine::step for the order); each does nothing unless overridden.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/component.h"
#include "platform/engine/op_key.h"
#include "platform/engine/physics_events.h"
#include "platform/engine/routine.h"

namespace engine {

class Engine;
class Inspector;
class Log;

class SceneScript : public Component {
public:
    // Lifecycle hooks.
    virtual void onCreate() {}                // once, when first active in the scene
    virtual void onEnable() {}                // each time the script becomes active and enabled
    virtual void onDisable() {}               // each time it stops being so, and before destruction
    virtual void onStart() {}                 // once, before its first onUpdate
    virtual void onUpdate() { ticks_ &= ~kUpdate; }
    virtual void onLateUpdate() { ticks_ &= ~kLateUpdate; }
    virtual void onPhysicsStep() { ticks_ &= ~kPhysicsStep; }
    virtual void onGui() { ticks_ &= ~kGui; }
    virtual void onTriggerEnter(const TriggerEvent&) {}
    virtual void onTriggerExit(const TriggerEvent&) {}
    virtual void onCollision(const CollisionEvent&) {}
    virtual void onAppPause(bool /*paused*/) {}
    virtual void onDestroy() {}

    // Names the script's fields and operations for the inspector, once.
    virtual void describe(Inspector&) {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Scheduled calls of this script's own operations, on game time.
    template <class S>
    void invoke(void (S::*op)(), double delay) {
        scheduleCall(OpKey::of(op), bound(op), delay, -1);
    }
    template <class S>
    void invokeRepeating(void (S::*op)(), double delay, double period) {
        scheduleCall(OpKey::of(op), bound(op), delay, period);
    }
    template <class S>
    void cancelInvoke(void (S::*op)()) {
        cancelCalls(OpKey::of(op));
    }
    void cancelInvoke();
    template <class S>
    bool isInvoking(void (S::*op)()) const {
        return hasCall(OpKey::of(op));
    }

    // Routines: the first step runs now; they stop when the entity is deactivated or destroyed.
    std::uint64_t startRoutine(std::string name, Routine routine);
    void stopRoutine(std::uint64_t id);
    void stopAllRoutines();

    Engine& engine() const;
    Log& log() const;

    // The inspector name of an operation, for fault reports; "a scheduled call" if it is not described.
    std::string operationName(const OpKey& op);

private:
    friend class EntityLifecycle;
    friend class ScriptTicker;

    template <class S>
    std::function<void()> bound(void (S::*op)()) {
        static_assert(std::is_base_of_v<SceneScript, S>, "scheduled operations belong to a script");
        S* self = static_cast<S*>(this);
        return [self, op] { (self->*op)(); };
    }
    void scheduleCall(OpKey op, std::function<void()> call, double delay, double period);
    void cancelCalls(const OpKey& op);
    bool hasCall(const OpKey& op) const;

    static constexpr unsigned kUpdate = 1, kLateUpdate = 2, kPhysicsStep = 4, kGui = 8;
    unsigned ticks_ = kUpdate | kLateUpdate | kPhysicsStep | kGui;  // hooks still worth calling
    unsigned listed_ = 0;                                              // hook lists this script is in
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledHookDone_ = false;  // onEnable ran without a matching onDisable
};

}  // namespace engine
