#include "app/program/game_app.h"

#include <ostream>
#include <string>
#include <utility>

#include "app/program/content_folder.h"
#include "app/program/frame_loop.h"
#include "boot/game_scenes.h"
#include "gameplay/gameplay_scene.h"
#include "gameplay/replay/ghost_car.h"
#include "gameplay/vehicle_package_parts.h"
#include "gameplay/world_builder.h"
#include "gameplay/world_parts.h"
#include "menus/garage/garage_scene.h"
#include "menus/menu_scenes.h"
#include "overlays/save_notice.h"
#include "platform/audio/mixer_audio_backend.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/device/memory_notification_scheduler.h"
#include "platform/notifications/sqlite_notification_scheduler.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "proving_ground/proving_ground_scene.h"

namespace app {

namespace {

// A headless run has nobody to play it, so it shows the game boots by playing this long, and ends.
constexpr double kWindowlessRunSeconds = 3;
// The driver's device clock starts here, the same in every session, and moves only when told.
constexpr const char* kDriverLocalTime = "2026-01-01T12:00:00";

LaunchOptions withContentDir(LaunchOptions options) {
    if (!options.contentDir) options.contentDir = ContentFolder::besideProgram(ContentFolder::runningProgram());
    return options;
}

// The device's back key, as the window's input names it, and the pad's B, which backs out as it does.
bool isBackInput(const std::string& key) { return key == "Escape" || key == "PadB"; }

std::unique_ptr<engine::SqlitePrefsStore> openPrefsFile(const std::filesystem::path& file, const LaunchOptions& options,
                                                        engine::Log& log) {
    auto store = std::make_unique<engine::SqlitePrefsStore>(file, log);
    // SQLite answers a write past the cap as it answers one on a full disk.
    if (options.prefsMaxPages) store->database().exec("PRAGMA max_page_count=" + std::to_string(*options.prefsMaxPages));
    return store;
}

std::unique_ptr<engine::PrefsStore> openPrefs(const LaunchOptions& options, engine::Log& log) {
    if (options.prefsFile) return openPrefsFile(*options.prefsFile, options, log);
    if (options.dataDir) return openPrefsFile(engine::SqlitePrefsStore::pathInDataDir(*options.dataDir), options, log);
    // Every driver session and autopilot run starts as a fresh install.
    if (options.scripted()) return std::make_unique<engine::MemoryPrefsStore>();
    return openPrefsFile(engine::SqlitePrefsStore::defaultPath(), options, log);
}

std::unique_ptr<engine::AudioBackend> openAudio(const LaunchOptions& options, engine::Log& log) {
    // The driver's voices must end by the frames' time, not the sound card's, for its replies to repeat.
    if (options.headless || options.scripted()) return std::make_unique<engine::SilentAudioBackend>();
    if (auto mixer = engine::MixerAudioBackend::open(log)) return mixer;
    return std::make_unique<engine::SilentAudioBackend>();
}

// Best runs go beside the preferences file; a driver session or an autopilot run that names none keeps
// them in memory, so that it leaves the player's own best runs alone.
std::optional<std::filesystem::path> replayFolder(const LaunchOptions& options) {
    if (options.prefsFile) return std::filesystem::absolute(*options.prefsFile).parent_path();
    if (options.dataDir) return engine::SqlitePrefsStore::pathInDataDir(*options.dataDir).parent_path();
    if (options.drive || options.autoplay) return std::nullopt;
    return engine::SqlitePrefsStore::defaultPath().parent_path();
}

// Reminders go in the preferences file, so that those pending at exit are there at the next launch.
std::unique_ptr<engine::NotificationScheduler> openNotifications(engine::PrefsStore& prefs, const engine::LocalClock& clock,
                                                                 engine::Log& log) {
    if (auto* file = dynamic_cast<engine::SqlitePrefsStore*>(&prefs))
        return std::make_unique<engine::SqliteNotificationScheduler>(file->database(), clock, log);
    return std::make_unique<engine::MemoryNotificationScheduler>(clock);
}

// The simulated networks answer as the command line says, for the placements the build is set up with and
// with the build's cap on interstitials.
engine::AdNetworks::Options adOptions(const LaunchOptions& options, const game::BuildSettings& settings) {
    const auto& secondary = settings.secondaryAds;
    return {options.adFill == LaunchOptions::AdFill::None ? engine::AdFill::Error : engine::AdFill::Ad,
            options.adLatency,
            settings.simulatedAds.interstitialCapSeconds,
            {{secondary.interstitialAndroid, engine::SecondaryAdFormat::Interstitial},
             {secondary.interstitialIos, engine::SecondaryAdFormat::Interstitial},
             {secondary.rewarded, engine::SecondaryAdFormat::Rewarded}}};
}

// Warnings and errors only: info lines are for the driver and diagnostics, not the player's terminal.
engine::Log::Sink problemsToStderr() {
    return [print = engine::stderrSink()](const engine::LogLine& line) {
        if (line.level != engine::LogLevel::Info) print(line);
    };
}

}  // namespace

GameApp::GameApp(LaunchOptions options)
    : options_(withContentDir(std::move(options))),
      settings_(game::BuildSettings::load(*options_.contentDir / ContentFolder::kSettingsFile)),
      vehicles_(engine::VehicleCatalog::load(*options_.contentDir / ContentFolder::kVehiclesFile)),
      levels_(game::LevelContent::load(*options_.contentDir)),
      physics_(std::make_unique<engine::PhysicsWorld>(engine_)),
      device_(engine_.log(), engine::DeviceIdentity(settings_.app.productName, settings_.app.applicationId),
              options_.scripted() ? engine::UrlOpener::Launcher{} : engine::UrlOpener::xdgOpen()),
      ui_(engine_),
      ads_(engine_, device_.reachability, adOptions(options_, settings_)),
      houseAds_(ads_, engine_.clock()) {
    connectLog();
    presenter_ = openWindow();
    audio_ = std::make_unique<engine::AudioSystem>(openAudio(options_, engine_.log()));
    prefs_ = openPrefs(options_, engine_.log());
    notifications_ = openNotifications(*prefs_, device_.clock, engine_.log());
    replays_ = std::make_unique<game::ReplayLibrary>(replayFolder(options_), engine_.log());
    recorder_ = std::make_unique<RunRecorder>(engine_, *replays_);
    if (options_.ghost) game::GhostCar::setOn(*prefs_, true);
    device_.random.setSeed(options_.seed);
    if (options_.scripted()) device_.clock.setManual(kDriverLocalTime);
    bindings_ = std::make_unique<game::ControlBindings>(*prefs_, engine_.input(), engine_.log());
    playerSettings_ = std::make_unique<game::PlayerSettings>(
        game::PlayerSettings::Parts{*prefs_, engine_.log(), *audio_, device_.display, device_.qualityLevels},
        options_.fullscreen);
    provideServices();
}

// Scripts hear onDisable and onDestroy while the services they may save to still exist.
GameApp::~GameApp() { engine_.shutdown(); }

void GameApp::connectLog() {
    engine::Log& log = engine_.log();
    log.setKeepRecording(options_.keepLog);
    log.addSink(problemsToStderr());
    if (options_.drive) log.addSink(logBuffer_.sink());
}

std::unique_ptr<engine::Presenter> GameApp::openWindow() {
    if (options_.headless) return nullptr;
    engine::WindowOptions window;
    window.title = settings_.app.productName;
    window.fullscreen = options_.fullscreen;
    window.width = options_.windowWidth;
    window.height = options_.windowHeight;
    auto control = options_.scripted() ? engine::Presenter::Control::Driver : engine::Presenter::Control::Player;
    return std::make_unique<engine::Presenter>(window, control, engine::Presenter::Parts{engine_, ui_, houseAds_, device_.screenSleep, device_.display});
}

void GameApp::provideServices() {
    engine::Services& services = engine_.services();
    services.provide<engine::PrefsStore>(*prefs_);
    services.provide<engine::Device>(device_);
    // Parts of the device that modules look up on their own, so that they (and their tests) need no whole
    // Device: the renderer its quality level, the reminders the app's name, the music its random pick.
    services.provide<engine::QualityLevels>(device_.qualityLevels);
    services.provide<engine::DeviceIdentity>(device_.identity);
    services.provide<engine::RandomSource>(device_.random);
    services.provide<engine::AudioSystem>(*audio_);
    services.provide<engine::UiSystem>(ui_);
    services.provide<engine::AdNetworks>(ads_);
    services.provide<engine::NotificationScheduler>(*notifications_);
    services.provide<engine::VehicleCatalog>(vehicles_);
    services.provide<game::LevelContent>(levels_);
    services.provide<game::BuildSettings>(settings_);
    services.provide<game::ControlBindings>(*bindings_);
    services.provide<game::PlayerSettings>(*playerSettings_);
    services.provide<game::ReplayLibrary>(*replays_);
}

game::MenuSceneParts GameApp::menuParts(const game::GameplaySceneParts& gameplay) {
    game::MenuSceneParts parts;
    // The menus stand in front of the same worlds the levels are played in.
    parts.world = [this, world = gameplay.world](engine::Entity& root, int levelSet) {
        game::GameplaySceneParts::World built = world(levelSet, {});
        engine_.instantiate(game::GameplaySceneParts::World::dressed(built.world, built.dressForSeason), &root.transform());
        return game::MenuSceneParts::GroundHeight(built.groundHeight);
    };
    parts.atmosphere = game::WorldBuilder::atmosphere;
    return parts;
}

void GameApp::boot() {
    game::registerGameScenes(engine_, settings_);
    game::GameplaySceneParts parts;
    game::addWorldParts(parts, levels_);
    game::addVehiclePackageParts(parts, vehicles_);
    // The menus stand in front of a world too: its terrain is made on other threads while the splash shows.
    prepareWorlds_ = parts.prepare;
    game::registerMenuScenes(engine_, menuParts(parts));
    game::registerGameplayScene(engine_, std::move(parts));
    game::registerGarageScene(engine_);
    game::SaveNotice::putUp(engine_);
    engine_.scenes().boot(options_.provingGround ? std::string(game::kProvingGroundScene) : game::firstSceneName());
}

int GameApp::run(std::ostream& out) {
    // A headless run shows it booted by naming each scene it enters; in the window the player sees them.
    if (options_.headless)
        engine_.scenes().onSceneActivated([&out](engine::Scene& scene) { out << "scene: " << scene.name() << std::endl; });
    boot();
    // With the window open the player decides when it ends.
    return FrameLoop(*this).run(presenter_ ? std::nullopt : std::optional(kWindowlessRunSeconds));
}

void GameApp::step(double realDelta) {
    if (presenter_) presenter_->pumpEvents();
    clickTappedKeys();
    ui_.beginFrame();
    engine_.step(realDelta);
    audio_->advance(realDelta);
    // Read with or without a window: the driver's keys and clicks must meet the ads the player would see.
    houseAds_.update();
    ui_.setSafeAreaTop(houseAds_.bannerBand(ui_.screenSize()));
    // After the step rather than inside it, so that the picture has this frame's GUI pass on it too.
    if (presenter_) presenter_->present();
    // Once the first frame is out, so that the worker threads do not hold it up.
    if (prepareWorlds_) std::exchange(prepareWorlds_, {})();
}

void GameApp::tapKey(const std::string& key) {
    if (houseAds_.takesKey(isBackInput(key))) return;
    engine_.input().tap(key);
    tappedKeys_.push_back(key);
}

void GameApp::holdKey(const std::string& key, bool down) {
    if (!down) {
        engine_.input().release(key);
        return;
    }
    if (houseAds_.takesKey(isBackInput(key))) return;
    if (engine_.input().key(key)) return;  // held already: no new press
    engine_.input().press(key);
    tappedKeys_.push_back(key);
}

void GameApp::clickTappedKeys() {
    // A key tapped before this frame goes down in it. Its button answers before the frame's scripts run,
    // as the window's key handling answers as the key's event comes in: a key that brings up a screen
    // in a script must not also press that screen's button.
    std::vector<std::string> keys;
    keys.swap(tappedKeys_);
    for (const std::string& key : keys) ui_.pressKey(key);
}

}  // namespace app
