#pragma once
// The composition root: builds the engine and every service the game reaches through it (preferences,
// device, audio, UI), opens the window unless the run is headless, wires the log to its sinks, registers the
// scenes and runs the frame loop (or, booted, is driven line by line by the automation driver).
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/program/launch_options.h"
#include "app/program/log_buffer.h"
#include "app/program/run_recorder.h"
#include "frame/build_settings.h"
#include "frame/control_bindings.h"
#include "frame/player_settings.h"
#include "gameplay/content/level_content.h"
#include "gameplay/level/gameplay_scene_parts.h"
#include "gameplay/replay/replay_library.h"
#include "menus/kit/menu_scene_parts.h"
#include "platform/adsdk/ad_networks.h"
#include "platform/audio/audio_system.h"
#include "platform/device/device.h"
#include "platform/device/notification_scheduler.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/present/house_ads.h"
#include "platform/present/presenter.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_catalog.h"

namespace engine {
class PhysicsWorld;
}

namespace app {

class GameApp {
public:
    // Throws std::runtime_error naming the places looked in when no content folder is given or found beside
    // the program, and naming the file when the preferences database cannot be used,
    // game::SettingsError naming the file, line and key when the build settings cannot,
    // engine::VehicleCatalogError naming the file, line and key when the vehicles cannot,
    // game::LevelContentError naming the file, line and field when the level content cannot, and
    // engine::NoDisplayError when a windowed run finds no display (before it opens anything else).
    explicit GameApp(LaunchOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Registers the scenes and builds the first one; no frame runs.
    void boot();
    // Boots and plays the frame loop until the game quits; the process exit status. A headless run names
    // each scene it enters on `out`.
    int run(std::ostream& out);

    // One frame of `realDelta` seconds, with the per-frame work of the services around the engine; in a
    // windowed run the window's events come first and the frame is drawn after.
    void step(double realDelta);
    // The key goes down in the next frame and up in the one after; a button bound to it is clicked. A
    // full-screen ad on show takes it instead, as it takes the player's (the back key closes the ad).
    void tapKey(const std::string& key);
    // Whether the window is minimised or hidden: the player's frames draw nothing then, and the frame loop
    // sleeps in waitForWindow instead of keeping its pace. False in a headless run.
    bool windowOutOfSight() const { return presenter_ && !presenter_->shown(); }
    // Sleeps until the window hears something (it comes back into sight, a key) or `seconds` have passed.
    void waitForWindow(double seconds) { presenter_->waitForEvent(seconds); }
    // As tapKey, but the key stays down until it is let go (`down` false).
    void holdKey(const std::string& key, bool down);

    // As launched, with the content folder always set.
    const LaunchOptions& options() const { return options_; }
    engine::Engine& engine() { return engine_; }
    engine::PrefsStore& prefs() { return *prefs_; }
    engine::Device& device() { return device_; }
    engine::AdNetworks& ads() { return ads_; }
    // The ads as the player sees them, which hear every key and press before the game does.
    engine::HouseAds& houseAds() { return houseAds_; }
    engine::AudioSystem& audio() { return *audio_; }
    engine::UiSystem& ui() { return ui_; }
    const game::LevelContent& levels() const { return levels_; }
    engine::NotificationScheduler& notifications() { return *notifications_; }
    // The window and what draws into it; null in a headless run.
    engine::Presenter* presenter() { return presenter_.get(); }
    // The best run of each level, beside the preferences; and the recorder of every run.
    game::ReplayLibrary& replays() { return *replays_; }
    RunRecorder& recorder() { return *recorder_; }
    // Every log line of the run, for the driver; empty outside it.
    LogBuffer& logBuffer() { return logBuffer_; }

private:
    void connectLog();
    std::unique_ptr<engine::Presenter> openWindow();
    void provideServices();
    void clickTappedKeys();
    game::MenuSceneParts menuParts(const game::GameplaySceneParts& gameplay);

    LaunchOptions options_;
    game::BuildSettings settings_;
    engine::VehicleCatalog vehicles_;  // the garage's vehicles, for every scene that builds one
    game::LevelContent levels_;  // checked at start, so that a bad file stops the game before it opens anything
    // The engine is built first and torn down last: every service below logs into its log.
    engine::Engine engine_;
    std::unique_ptr<engine::PhysicsWorld> physics_;  // steps with the engine's fixed step from the start
    LogBuffer logBuffer_;
    std::unique_ptr<engine::PrefsStore> prefs_;
    engine::Device device_;
    engine::UiSystem ui_;
    engine::AdNetworks ads_;
    engine::HouseAds houseAds_;
    // Opened first of all the devices: with no display, the run ends before anything else is touched.
    std::unique_ptr<engine::Presenter> presenter_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::NotificationScheduler> notifications_;  // in the preferences file, when there is one
    // Read from the preferences before the first scene, so that it starts with the player's choices.
    std::unique_ptr<game::ControlBindings> bindings_;
    std::unique_ptr<game::PlayerSettings> playerSettings_;
    std::unique_ptr<game::ReplayLibrary> replays_;
    std::unique_ptr<RunRecorder> recorder_;
    std::vector<std::string> tappedKeys_;  // waiting for the frame in which they go down
    std::function<void()> prepareWorlds_;  // starts making the worlds' terrains, after the first frame
};

}  // namespace app
