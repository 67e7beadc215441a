// Every hand on the car reaches it through the one CarInput it reads each physics step: the keys, a pad's
// trigger, the on-screen pedal, the autopilot's hands and a driver's key, and a recorded run played back.
// The car's rules hold for each: the car parked while its driver walks to it takes nothing, nor the car
// whose driver may not act yet (the tour).
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/autopilot/autopilot.h"
#include "app/autopilot/pilot.h"
#include "app/autopilot/pilot_sight.h"
#include "app/autopilot/player_hands.h"
#include "app/autopilot/replay_player.h"
#include "app/program/game_app.h"
#include "app/program/level_launch.h"
#include "gameplay/level/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/car_input.h"
#include "platform/vehicle/vehicle_controls.h"

namespace {

using app::GameApp;
using app::PilotView;
using engine::CarInput;

app::LaunchOptions headless() {
    app::LaunchOptions options;
    options.headless = true;
    options.autoplay = "all";  // a fresh install, its best runs in memory only
    options.contentDir = MUDTRACK_CONTENT_DIR;
    return options;
}

engine::CarController& liveCar() {
    return game::GameController::Instance->currentVehicle->requireComponent<engine::CarController>();
}

// A hand on the controls: what it presses and lets go of, and what the car drives by while it presses.
struct Source {
    const char* name;
    std::function<void(GameApp&, bool down)> press;
    CarInput pressed;
};

// The on-screen brake pedal, shown whatever the player last drove by, held under the pointer.
void holdPedal(GameApp& app, bool down) {
    engine::VehicleControls::onScreen = down ? engine::VehicleControls::OnScreen::Always : engine::VehicleControls::OnScreen::Auto;
    app.step(app::LevelLaunch::kFrameSeconds);  // the pedals come up
    auto* controls = app.engine().findObjectOfType<engine::VehicleControls>();
    const std::optional<engine::Rect> rect = controls && controls->brake ? app.ui().screenRect(controls->brake->entity())
                                                                         : std::nullopt;
    if (!rect) return;
    if (down) app.ui().pointerDown(rect->center());
    else app.ui().pointerUp(rect->center());
}

const std::vector<Source>& sources() {
    static const std::vector<Source> table = {
        {"key", [](GameApp& app, bool down) { app.holdKey("Up", down); }, {.throttle = 1}},
        {"pad trigger", [](GameApp& app, bool down) { app.engine().input().setAnalog("PadRightTrigger", down ? 0.6f : 0); },
         {.throttle = 0.6f}},
        {"on-screen pedal", holdPedal, {.brake = 1}},
        {"autopilot's hands", [](GameApp& app, bool down) { app::PlayerHands(app).hold(down ? -1 : 0, 0); }, {.steer = -1}},
        {"driver's key", [](GameApp& app, bool down) { app.holdKey("Space", down); }, {.handbrake = 1}},
    };
    return table;
}

// The autopilot plays the level until what it sees is `phase`.
void playUntil(GameApp& app, PilotView::Phase phase) {
    app::PilotSight sight(app.engine());
    app::Pilot pilot;
    app::PlayerHands hands(app);
    for (int frame = 0; frame < 60 * 60; ++frame) {
        hands.beforeFrame();
        const PilotView view = sight.look();
        if (view.phase == phase) break;
        const app::PilotControls controls = pilot.steer(view, app::LevelLaunch::kFrameSeconds);
        hands.hold(controls.horizontal, controls.vertical);
        for (const std::string& key : controls.taps) hands.tap(key);
        app.step(app::LevelLaunch::kFrameSeconds);
    }
    hands.hold(0, 0);
    for (int i = 0; i < 3; ++i) app.step(app::LevelLaunch::kFrameSeconds);  // the last taps let go
    // A full-screen ad over the game would take the keys: closed with the back key, as a player does.
    for (int i = 0; i < 10 && app.houseAds().back(); ++i) app.step(app::LevelLaunch::kFrameSeconds);
}

struct Case {
    const char* what;
    app::LevelChoice choice;
    PilotView::Phase phase;
    bool drives;
};

class CarInputTest : public testing::TestWithParam<Case> {};

TEST_P(CarInputTest, EachHandReachesTheCarThroughItsInputOnlyWhenItsDriverMayDrive) {
    GameApp game(headless());
    app::LevelLaunch::start(game, GetParam().choice);
    playUntil(game, GetParam().phase);
    ASSERT_TRUE(game::GameController::Instance && game::GameController::Instance->currentVehicle);
    ASSERT_EQ(liveCar().input(), CarInput{}) << "nobody presses anything";

    for (const Source& source : sources()) {
        source.press(game, true);
        for (int i = 0; i < 3; ++i) game.step(app::LevelLaunch::kFrameSeconds);
        const CarInput& took = liveCar().input();
        const CarInput wanted = GetParam().drives ? source.pressed : CarInput{};
        EXPECT_EQ(took.steer, wanted.steer) << source.name;
        EXPECT_EQ(took.throttle, wanted.throttle) << source.name;
        EXPECT_EQ(took.brake, wanted.brake) << source.name;
        EXPECT_EQ(took.handbrake, wanted.handbrake) << source.name;
        source.press(game, false);
        for (int i = 0; i < 3; ++i) game.step(app::LevelLaunch::kFrameSeconds);
        EXPECT_EQ(liveCar().input(), CarInput{}) << source.name << " let go";
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, CarInputTest,
                         testing::Values(Case{"Driving", {1, 0, 2}, PilotView::Phase::Driving, true},
                                         Case{"HeldThroughTheTour", {1, 0, 2}, PilotView::Phase::Tour, false},
                                         Case{"ParkedWhileTheDriverWalks", {1, 3, 1}, PilotView::Phase::OnFoot, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// A recorded run's hands, played back frame by frame, are what the car drives by whenever its driver may
// drive, and nothing reaches it before.
TEST(CarInputReplayTest, ARunPlayedBackDrivesTheCarByItsRecordedHandsAndOnlyOnceItsDriverMayDrive) {
    game::Replay run;
    {
        GameApp game(headless());
        ASSERT_TRUE(app::Autopilot::play(game, {1, 3, 1}).completed);
        run = game.recorder().lastFinished().value_or(game::Replay{});
    }
    ASSERT_FALSE(run.frames.empty());
    GameApp playback(headless());
    int held = 0, driven = 0;
    // A frame may pass without a physics step, the car then holding what it took in the one before: what
    // it took is checked once the hands and the rule have stood for two frames.
    CarInput before;
    int steadyFor = 0, ruleFor = 0;
    bool tookBefore = false;
    app::ReplayPlayer::play(playback, run, [&] {
        const game::GameController* controller = game::GameController::Instance.get();
        if (!controller || !controller->currentVehicle) return;
        const engine::CarController& car = liveCar();
        const CarInput hands = CarInput::fromPlayer(playback.engine().input());
        steadyFor = std::exchange(before, hands) == hands ? steadyFor + 1 : 0;
        ruleFor = std::exchange(tookBefore, car.takesInput()) == car.takesInput() ? ruleFor + 1 : 0;
        if (steadyFor < 2 || ruleFor < 2) return;
        if (!car.takesInput()) {
            EXPECT_EQ(car.input(), CarInput{});
            held += hands != CarInput{};
        } else if (hands.throttle > 0 || hands.brake > 0) {
            EXPECT_EQ(car.input(), hands);
            ++driven;
        }
    });
    EXPECT_GT(held, 30) << "the run walked and skipped the tour with the same hands";
    EXPECT_GT(driven, 50);
}

}  // namespace
