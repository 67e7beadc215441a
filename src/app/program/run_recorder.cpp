#include "app/program/run_recorder.h"

#include <climits>

#include "app/program/level_launch.h"
#include "frame/pref_keys.h"
#include "gameplay/gameplay_scene.h"
#include "gameplay/level/game_controller.h"
#include "gameplay/replay/replay_library.h"
#include "platform/device/random_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/prefs/prefs_store.h"
#include "platform/vehicle/vehicle_controls.h"

namespace app {

RunRecorder::RunRecorder(engine::Engine& engine, game::ReplayLibrary& library) : engine_(engine), library_(library) {
    engine_.scenes().onSceneActivated([this](engine::Scene& scene) { sceneActivated(scene); });
    engine_.onFrameStart([this] { frameStarted(); });
}

// The gameplay scene reads the same keys on its first frame; a run is the whole life of that scene.
void RunRecorder::sceneActivated(engine::Scene& scene) {
    running_.reset();
    if (scene.name() != game::kGameplayScene) return;
    const engine::PrefsStore& prefs = engine_.services().get<engine::PrefsStore>();
    if (game::PrefKeys::FreeMode.get(prefs) == 1) return;
    game::Replay run;
    run.levelSet = game::PrefKeys::EnvironmentType.get(prefs);
    run.level = LevelLaunch::selectedLevelKey(run.levelSet).get(prefs);
    run.vehicle = game::PrefKeys::SelectedVehicle.get(prefs);
    auto& random = engine_.services().get<engine::RandomSource>();
    run.seed = nextSeed_ ? *nextSeed_ : static_cast<std::uint32_t>(random.range(1, INT_MAX));
    nextSeed_.reset();
    random.setSeed(run.seed);
    running_ = std::move(run);
    nextSample_ = 0;
}

void RunRecorder::frameStarted() {
    if (!running_) return;
    if (running_->frames.size() >= game::Replay::kMaxFrames) {
        running_.reset();  // too long a run to keep, or to read back
        return;
    }
    const engine::Input& input = engine_.input();
    game::Replay::Frame frame;
    frame.seconds = engine_.clock().realDeltaTime();
    frame.horizontal = input.axis(engine::VehicleControls::kHorizontal);
    frame.vertical = input.axis(engine::VehicleControls::kVertical);
    frame.down.assign(input.keysDown().begin(), input.keysDown().end());
    frame.up.assign(input.keysUp().begin(), input.keysUp().end());
    running_->frames.push_back(std::move(frame));
    const game::GameController* controller = game::GameController::Instance.get();
    const bool finished = controller && controller->levelRunTimeMs >= 0;
    samplePath(finished);
    if (finished) {
        running_->finishMs = controller->levelRunTimeMs;
        library_.offer(*running_);
        lastFinished_ = std::move(running_);
        running_.reset();
    }
}

// Where the vehicle stood at the end of the last frame, on the level's clock, from the frame after the
// clock started (a vehicle parked while the player walks to it is no part of the run), and always at the
// finish, so that a ghost drives all the way to it.
void RunRecorder::samplePath(bool finish) {
    const game::GameController* controller = game::GameController::Instance.get();
    if (!controller || !controller->levelClockStarted() || !controller->currentVehicle ||
        !controller->currentVehicle->activeInHierarchy())
        return;
    // The pose is the one the last frame left, so it goes with that frame's time.
    const double now = controller->levelSeconds() - engine_.clock().deltaTime();
    std::vector<game::Replay::PathPoint>& path = running_->path;
    if (now < nextSample_ && !finish) return;
    const engine::Transform& t = controller->currentVehicle->transform();
    path.push_back({now, t.position(), t.rotation()});
    nextSample_ = now + kPathEvery;
}

}  // namespace app
