#pragma once
// Calls the per-frame hooks of the scripts that want them. A script joins a list when it is enabled and
// leaves it when its default hook runs (it did not override it), or when it is disabled or destroyed;
// so a frame costs nothing for scripts that do not update.
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class SceneScript;

class ScriptTicker {
public:
    explicit ScriptTicker(Engine& engine) : engine_(engine) {}

    // A script became active and enabled: it is listed for its hooks and, the first time, for onStart.
    void scriptEnabled(SceneScript& script);

    void runStarts();
    void runPhysicsSteps();
    void runUpdates();
    void runLateUpdates();
    void runGui();

    // Forgets destroyed scripts; called before their memory is freed.
    void purge();

private:
    using Hook = void (SceneScript::*)();
    void run(std::vector<SceneScript*>& list, unsigned bit, Hook hook, std::string_view hookName);
    void compact(std::vector<SceneScript*>& list, unsigned bit);

    Engine& engine_;
    std::vector<SceneScript*> starts_, physics_, updates_, late_, gui_;
};

}  // namespace engine
