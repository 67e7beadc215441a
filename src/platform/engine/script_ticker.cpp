/*
 * Keeps one list of scripts per frame hook and a queue for onStart. scriptEnabled fills them, the
 * run methods walk them, and compact drops scripts that no longer belong. Bits in the script's
 * ticks_ say which hooks are worth calling, and bits in listed_ say which lists it is already in,
 * so that enabling it twice adds it once.
 */
#include "platform/engine/script_ticker.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace engine {

void ScriptTicker::scriptEnabled(SceneScript& script) {
    if (!script.started_ && !script.startQueued_) {
        script.startQueued_ = true;
        starts_.push_back(&script);
    }
    auto join = [&](std::vector<SceneScript*>& list, unsigned bit) {
        if ((script.ticks_ & bit) && !(script.listed_ & bit)) {
            script.listed_ |= bit;
            list.push_back(&script);
        }
    };
    join(physics_, SceneScript::kPhysicsStep);
    join(updates_, SceneScript::kUpdate);
    join(late_, SceneScript::kLateUpdate);
    join(gui_, SceneScript::kGui);
}

void ScriptTicker::runStarts() {
    // Scripts enabled by an onStart wait for the next frame.
    std::vector<SceneScript*> due;
    due.swap(starts_);
    for (SceneScript* script : due) {
        // Cleared before the checks, so a script skipped here can be queued again.
        script->startQueued_ = false;
        if (script->destroyed() || script->started_) continue;
        if (!script->isActiveAndEnabled()) continue;  // queued again when next enabled
        // Set before the call, so onStart is not tried again if it throws.
        script->started_ = true;
        engine_.guarded(*script, "onStart", [script] { script->onStart(); });
    }
}

void ScriptTicker::runPhysicsSteps() { run(physics_, SceneScript::kPhysicsStep, &SceneScript::onPhysicsStep, "onPhysicsStep"); }
void ScriptTicker::runUpdates() { run(updates_, SceneScript::kUpdate, &SceneScript::onUpdate, "onUpdate"); }
void ScriptTicker::runLateUpdates() { run(late_, SceneScript::kLateUpdate, &SceneScript::onLateUpdate, "onLateUpdate"); }
void ScriptTicker::runGui() { run(gui_, SceneScript::kGui, &SceneScript::onGui, "onGui"); }

void ScriptTicker::run(std::vector<SceneScript*>& list, unsigned bit, Hook hook, std::string_view hookName) {
    // Indexes, not iterators: hooks may enable scripts, which appends to the list; those wait a frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        SceneScript* script = list[i];
        // A default hook clears its own bit when it runs, so a script overriding only onUpdate
        // goes from 15 to 1 as the other three hooks run once. An override that calls the base
        // hook loses its later turns too. Scripts still waiting for onStart are passed over but
        // stay listed.
        if (!(script->ticks_ & bit) || !script->started_ || !script->isActiveAndEnabled()) continue;
        engine_.guarded(*script, hookName, [script, hook] { (script->*hook)(); });
    }
    compact(list, bit);
}

void ScriptTicker::compact(std::vector<SceneScript*>& list, unsigned bit) {
    std::erase_if(list, [bit](SceneScript* s) {
        bool keep = !s->destroyed() && (s->ticks_ & bit) && s->isActiveAndEnabled();
        // Clearing the bit lets scriptEnabled list the script again.
        if (!keep) s->listed_ &= ~bit;
        return !keep;
    });
}

// Shortens the lists, so it must not be called from inside a hook: run walks up to a count taken
// beforehand.
void ScriptTicker::purge() {
    auto gone = [](SceneScript* s) { return s->destroyed(); };
    std::erase_if(starts_, gone);
    for (auto* list : {&physics_, &updates_, &late_, &gui_}) std::erase_if(*list, gone);
}

}  // namespace engine
