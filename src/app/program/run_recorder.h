#pragma once
// Records every run of a level, whoever plays it: from the gameplay scene's activation in level mode it
// starts the run from a fresh random seed (or the one a replay played back asks for), keeps the player's
// hands each frame as the frame's scripts will read them, samples the vehicle's path on the level's clock,
// and offers the run to the replay library once the level is completed. A run longer than a replay may
// hold (Replay::kMaxFrames) is dropped.
#include <cstdint>
#include <optional>

#include "gameplay/replay/replay.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {
class ReplayLibrary;
}

namespace app {

class RunRecorder {
public:
    static constexpr double kPathEvery = 0.1;  // level seconds between samples of the path

    RunRecorder(engine::Engine& engine, game::ReplayLibrary& library);

    // The next run starts from this seed instead of a fresh one.
    void startNextFrom(std::uint32_t seed) { nextSeed_ = seed; }
    // The last run completed in this session.
    const std::optional<game::Replay>& lastFinished() const { return lastFinished_; }

private:
    void sceneActivated(engine::Scene& scene);
    void frameStarted();
    void samplePath(bool finish);

    engine::Engine& engine_;
    game::ReplayLibrary& library_;
    std::optional<std::uint32_t> nextSeed_;
    std::optional<game::Replay> running_;
    std::optional<game::Replay> lastFinished_;
    double nextSample_ = 0;
};

}  // namespace app
