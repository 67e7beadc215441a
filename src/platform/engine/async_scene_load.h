#pragma once
// An asynchronous scene load in progress. The scene is ready one frame after the request; it replaces
// the current scene at the end of the first frame in which it is ready and its activation is allowed.
#include <string>

namespace engine {

class AsyncSceneLoad {
public:
    explicit AsyncSceneLoad(std::string scene) : scene_(std::move(scene)) {}

    const std::string& sceneName() const { return scene_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    // 0 when requested, 0.9 once ready and held at the gate, 1 once the scene is active.
    float progress() const { return done_ ? 1.0f : ready_ ? 0.9f : 0.0f; }
    bool isDone() const { return done_; }

private:
    friend class SceneLoader;
    std::string scene_;
    bool allowActivation_ = false;
    bool ready_ = false;
    bool done_ = false;
};

}  // namespace engine
