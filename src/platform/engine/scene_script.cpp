/*
 * Gives a script its link to the engine: timed calls go to the scheduler, routines to the routine
 * runner and enabled changes to the lifecycle, each with the script itself as owner. The script
 * keeps no list of its calls or routines, so cancelling and querying ask those modules again.
 */
#include "platform/engine/scene_script.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace engine {

Engine& SceneScript::engine() const { return entity().engine(); }

Log& SceneScript::log() const { return engine().log(); }

void SceneScript::setEnabled(bool enabled) {
    // Setting the same value again must not report a change to the lifecycle.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    engine().lifecycle().scriptEnabledChanged(*this);
}

bool SceneScript::isActiveAndEnabled() const { return enabled_ && !destroyed() && entity().activeInHierarchy(); }

void SceneScript::scheduleCall(OpKey op, std::function<void()> call, double delay, double period) {
    if (destroyed()) return;
    Engine& e = engine();
    // The delay becomes an absolute due time: at game time 10, a delay of 2 is due at 12.
    e.scheduler().schedule(*this, op, std::move(call), e.clock().time() + delay, period);
}

void SceneScript::cancelCalls(const OpKey& op) { engine().scheduler().cancel(*this, op); }

void SceneScript::cancelInvoke() { engine().scheduler().cancelAll(*this); }

bool SceneScript::hasCall(const OpKey& op) const { return engine().scheduler().pending(*this, op); }

std::uint64_t SceneScript::startRoutine(std::string name, Routine routine) {
    // A routine cannot start on an inactive entity: it would never be resumed.
    if (destroyed() || !entity().activeInHierarchy()) {
        log().error("Routine '" + name + "' couldn't be started because the entity '" + entity().name() +
                    "' is inactive");
        // Zero tells the caller that no routine was started.
        return 0;
    }
    Engine& e = engine();
    return e.routines().start(*this, std::move(name), std::move(routine), e.clock().frameTime());
}

void SceneScript::stopRoutine(std::uint64_t id) { engine().routines().stop(id); }

void SceneScript::stopAllRoutines() { engine().routines().stopAll(*this); }

std::string SceneScript::operationName(const OpKey& op) {
    // Runs describe on a temporary inspector, so names are gathered only when one is asked for.
    Inspector inspector(*this);
    describe(inspector);
    if (const auto* entry = inspector.findOperation(op)) return entry->name;
    return "a scheduled call";
}

}  // namespace engine
