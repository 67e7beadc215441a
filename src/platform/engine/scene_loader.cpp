/*
 * Holds the registered scene builders and carries out the switch from one scene to the next. load
 * and loadAsync only record a request; endOfFrame picks at most one and hands it to activate,
 * while boot goes there directly. activate destroys and frees the old scene's entities before it
 * builds the new scene and tells the listeners. The persistent scene is swept but never replaced
 * here.
 */
#include "platform/engine/scene_loader.h"

#include <malloc.h>

#include "platform/engine/engine.h"

namespace engine {

SceneLoader::SceneLoader(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>(engine, "", false)),
      persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", true)) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::add(std::string name, SceneBuilder build, ScenePreparer prepare) {
    // Adding a name again replaces its builder, and without a preparer also drops the old one. The
    // name is moved only in the last use.
    if (prepare) preparers_[name] = std::move(prepare);
    else preparers_.erase(name);
    builders_[std::move(name)] = std::move(build);
}

std::vector<std::string> SceneLoader::names() const {
    std::vector<std::string> out;
    for (auto& [name, build] : builders_) out.push_back(name);
    return out;
}

bool SceneLoader::known(const std::string& name) const {
    if (has(name)) return true;
    engine_.log().error("Scene '" + name + "' couldn't be loaded: no scene of that name is registered");
    return false;
}

void SceneLoader::load(const std::string& name) {
    // An unknown name leaves an earlier request of this frame in place.
    if (known(name)) pendingLoad_ = name;
}

std::shared_ptr<AsyncSceneLoad> SceneLoader::loadAsync(const std::string& name) {
    if (!known(name)) return nullptr;
    auto load = std::make_shared<AsyncSceneLoad>(name);
    asyncLoads_.push_back(load);
    if (auto prepare = preparers_.find(name); prepare != preparers_.end()) prepare->second();
    return load;
}

void SceneLoader::boot(const std::string& name) {
    if (known(name)) activate(name);
}

void SceneLoader::endOfFrame() {
    if (!pendingLoad_.empty()) {
        std::string name;
        // Emptied before activate, so a load requested by a builder or listener is kept for the
        // next frame's end.
        name.swap(pendingLoad_);
        asyncLoads_.clear();  // a direct load supersedes loads still in the background
        activate(name);
        return;
    }
    for (std::size_t i = 0; i < asyncLoads_.size(); ++i) {
        auto load = asyncLoads_[i];
        if (load->ready_ && load->allowActivation_) {
            // Removed before activate, which may run code that adds to this list; the local
            // shared_ptr keeps the load alive.
            asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
            load->done_ = true;
            activate(load->scene_);
            return;  // one switch per frame; other loads wait
        }
        // A load becomes ready at one frame's end and can activate at a later one: requested in
        // frame 1, it switches at the end of frame 2 at the earliest.
        load->ready_ = true;
    }
}

void SceneLoader::activate(const std::string& name) {
    EntityLifecycle& lifecycle = engine_.lifecycle();
    for (Entity* root : std::vector<Entity*>(active_->roots())) lifecycle.destroyNow(*root);
    lifecycle.flushDestroys();
    sweep();
    // What the old scene held goes back to the system: the allocator would keep the freed pages, and they
    // would count against the game until something happened to reuse them.
    malloc_trim(0);
    active_ = std::make_unique<Scene>(engine_, name, false);
    ++sceneLoads_;
    {
        EntityLifecycle::BuildScope building(lifecycle);
        try {
            builders_.at(name)(*active_);
        } catch (const std::exception& e) {
            // The partly built scene stays active, and the listeners below still hear of it.
            engine_.log().error("Scene '" + name + "' was not built completely: " + e.what());
        }
    }
    for (auto& listener : listeners_) listener(*active_);
}

void SceneLoader::sweep() {
    if (!engine_.lifecycle().takeDestroyed()) return;
    // The ticker holds plain pointers, so it must forget destroyed scripts before the scenes
    // sweep.
    engine_.ticker().purge();
    active_->sweep();
    persistent_->sweep();
}

}  // namespace engine
