#pragma once
// Scenes registered by name, each built by a function, and the loads between them. A load replaces every
// loaded scene but the persistent one, at the end of the frame in which it takes effect.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/async_scene_load.h"

namespace engine {

class Engine;
class Entity;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;
// Work a scene can start ahead of its build (on other threads), when a background load of it begins.
using ScenePreparer = std::function<void()>;

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine);
    ~SceneLoader();

    void add(std::string name, SceneBuilder build, ScenePreparer prepare = {});
    bool has(const std::string& name) const { return builders_.contains(name); }
    std::vector<std::string> names() const;

    // Replaces the current scene after the current frame. The last request in a frame wins.
    void load(const std::string& name);
    // Starts loading in the background; nullptr (and an error in the log) for an unknown scene.
    std::shared_ptr<AsyncSceneLoad> loadAsync(const std::string& name);
    // Builds the first scene of the run now, before any frame.
    void boot(const std::string& name);

    Scene& activeScene() const { return *active_; }
    // Whether a load requested this frame will replace `scene` at its end.
    bool replacing(const Scene& scene) const { return !pendingLoad_.empty() && &scene == active_.get(); }
    Scene& persistentScene() const { return *persistent_; }
    // The active scene first, then the persistent one.
    std::vector<Scene*> loadedScenes() const { return {active_.get(), persistent_.get()}; }
    int sceneLoads() const { return sceneLoads_; }
    void onSceneActivated(std::function<void(Scene&)> listener) { listeners_.push_back(std::move(listener)); }

    // Called by the frame loop at the end of each frame.
    void endOfFrame();
    // Frees entities destroyed during the frame.
    void sweep();

private:
    void activate(const std::string& name);
    bool known(const std::string& name) const;

    Engine& engine_;
    std::map<std::string, SceneBuilder> builders_;
    std::map<std::string, ScenePreparer> preparers_;
    std::unique_ptr<Scene> active_, persistent_;
    std::string pendingLoad_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;
    std::vector<std::function<void(Scene&)>> listeners_;
    int sceneLoads_ = 0;
};

}  // namespace engine
