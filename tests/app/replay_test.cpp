// Runs recorded and played back: the autopilot plays a level, and its run, played back in a fresh game,
// finishes in exactly the recorded time; the ghost of that run drives the recorded path beside the car; a
// level's best run is read only when it is needed.
#include <gmock/gmock.h>

#include <cmath>
#include <fstream>

#include "app/autopilot/autopilot.h"
#include "app/autopilot/replay_player.h"
#include "app/program/game_app.h"
#include "gameplay/level/game_controller.h"
#include "gameplay/replay/ghost_car.h"
#include "gameplay/replay/replay_library.h"
#include "support/temp_dir.h"

namespace {

app::LaunchOptions headless() {
    app::LaunchOptions options;
    options.headless = true;
    options.autoplay = "all";  // a fresh install, its best runs in memory only
    options.contentDir = MUDTRACK_CONTENT_DIR;
    return options;
}

game::Replay recorded(const app::LevelChoice& choice) {
    app::GameApp game(headless());
    const app::Autopilot::Result result = app::Autopilot::play(game, choice);
    EXPECT_TRUE(result.completed) << choice.name() << ": " << result.why;
    EXPECT_TRUE(game.recorder().lastFinished().has_value());
    return game.recorder().lastFinished().value_or(game::Replay{});
}

struct Case {
    app::LevelChoice choice;
    const char* what;
};

class ReplayTest : public testing::TestWithParam<Case> {};

TEST_P(ReplayTest, APlayedBackRunFinishesInExactlyTheRecordedTime) {
    const game::Replay run = recorded(GetParam().choice);
    ASSERT_GT(run.finishMs, 0);
    app::GameApp playback(headless());
    EXPECT_EQ(app::ReplayPlayer::play(playback, run), run.finishMs);
}

INSTANTIATE_TEST_SUITE_P(Runs, ReplayTest,
                         testing::Values(Case{{1, 0, 2}, "Driving"}, Case{{1, 3, 1}, "OnFootThenGettingIn"}),
                         [](const auto& info) { return std::string(info.param.what); });

// One recorded run for the ghost's tests: the buggy's first drive on the dirt track.
const game::Replay& ghostRun() {
    static const game::Replay run = recorded({1, 0, 4});
    return run;
}

TEST(GhostCarTest, TheGhostDrivesTheRecordedPathBesideTheCarThatDrivesItAgain) {
    const game::Replay& run = ghostRun();
    app::GameApp race(headless());
    race.replays().offer(run);
    game::GhostCar::setOn(race.prefs(), true);
    int checked = 0;
    app::ReplayPlayer::play(race, run, [&] {
        auto* ghost = race.engine().findObjectOfType<game::GhostCar>();
        game::GameController* controller = game::GameController::Instance.get();
        if (!ghost || !ghost->racing || !controller || !controller->currentVehicle || controller->levelSeconds() < 1) return;
        const engine::Vec3 at = ghost->transform().position();
        const engine::Vec3 path = run.poseAt(controller->levelSeconds()).position;
        EXPECT_LT(engine::Vec3::distance(at, path), 1e-3f) << "at " << controller->levelSeconds() << " s";
        EXPECT_LT(engine::Vec3::distance(at, controller->currentVehicle->transform().position()), 0.5f)
            << "at " << controller->levelSeconds() << " s";
        ++checked;
    });
    EXPECT_GT(checked, 300) << "the ghost raced for too short a time to tell";
}

TEST(GhostCarTest, NoGhostRacesWhileItIsSwitchedOff) {
    const game::Replay& run = ghostRun();
    app::GameApp race(headless());
    race.replays().offer(run);
    bool raced = false;
    app::ReplayPlayer::play(race, run, [&] {
        auto* ghost = race.engine().findObjectOfType<game::GhostCar>();
        raced = raced || (ghost && ghost->racing);
    });
    EXPECT_FALSE(raced);
}

// Every level's file is one that cannot be used: the game starts to its menus without reading any, and a
// level's file is read, and warned about, when that level's best run is asked for.
TEST(ReplayLibraryStartTest, TheGameStartsWithoutReadingTheBestRuns) {
    TempDir dir;
    app::LaunchOptions options;
    options.headless = true;
    options.dataDir = dir.path();
    options.contentDir = MUDTRACK_CONTENT_DIR;
    const auto fileOf = [&](int set, int level) {
        return dir / ("best_run_" + std::to_string(set) + "_" + std::to_string(level) + ".replay");
    };
    for (int s = 0; s < 3; ++s)
        for (int l = 0; l < 10; ++l) std::ofstream(fileOf(s, l)) << "mudtrack replay 9\ncheck 0\n";

    testing::internal::CaptureStderr();
    app::GameApp game(options);
    game.boot();
    for (int i = 0; i < 20; ++i) game.step(0.05);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::Not(testing::HasSubstr("Replays:")));

    testing::internal::CaptureStderr();
    EXPECT_EQ(game.replays().best(1, 3), nullptr);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("Replays: " + fileOf(1, 3).string() + " is ignored: it is from another version"));
}

}  // namespace
