#pragma once
// The game's own scenes on an engine with every service the app provides, stepped by hand: a fresh
// install booting into the splash scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boot/game_scenes.h"
#include "frame/build_settings.h"
#include "platform/adsdk/ad_networks.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/device/device.h"
#include "platform/device/memory_notification_scheduler.h"
#include "platform/engine/engine.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/ui/ui_system.h"

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        // The ad facade switches the log off on its first frame, as in a normal run.
        engine.log().setKeepRecording(true);
        engine.log().addSink([this](const engine::LogLine& line) { logged.push_back(line); });
        engine::Services& services = engine.services();
        services.provide<engine::PrefsStore>(prefs);
        services.provide(device);
        services.provide(device.identity);
        services.provide(device.random);
        services.provide(*audio);
        services.provide(ui);
        services.provide(ads);
        services.provide<engine::NotificationScheduler>(notifications);
        services.provide(settings);
        game::registerGameScenes(engine, settings);
        // The driving scene and the garage are other folders'; the frame needs only scenes of their names.
        engine.scenes().add("GamePlay", [](engine::Scene&) {});
        engine.scenes().add("VehicleSelection", [](engine::Scene&) {});
        engine.scenes().onSceneActivated([this](engine::Scene& scene) { activated.push_back(scene.name()); });
    }
    // Scripts hear their destruction while the services are still there, as in the app.
    ~GameFixture() override { engine.shutdown(); }

    void boot() { engine.scenes().boot(game::firstSceneName()); }

    void frames(int n, double dt = kDt) {
        for (int i = 0; i < n; ++i) {
            ui.beginFrame();
            engine.step(dt);
            audio->advance(dt);
        }
    }
    void advance(double seconds, double dt = kDt) { frames(static_cast<int>(seconds / dt + 0.5), dt); }

    std::string scene() const { return engine.activeScene().name(); }

    std::vector<std::string> errorsSince(std::size_t mark) const {
        std::vector<std::string> out;
        for (std::size_t i = mark; i < logged.size(); ++i)
            if (logged[i].level == engine::LogLevel::Error) out.push_back(logged[i].text);
        return out;
    }
    // The plain (info) lines, the game's trace.
    std::vector<std::string> infoSince(std::size_t mark) const {
        std::vector<std::string> out;
        for (std::size_t i = mark; i < logged.size(); ++i)
            if (logged[i].level == engine::LogLevel::Info) out.push_back(logged[i].text);
        return out;
    }

    // An eighth of a second adds up exactly, so frame counts in tests are exact.
    static constexpr double kDt = 0.125;

    engine::Log deviceLog;
    engine::MemoryPrefsStore prefs;
    engine::Device device{deviceLog, engine::DeviceIdentity("Mudtrack", "com.mudtrack.offroad")};
    std::unique_ptr<engine::AudioSystem> audio =
        std::make_unique<engine::AudioSystem>(std::make_unique<engine::SilentAudioBackend>());
    engine::MemoryNotificationScheduler notifications{device.clock};
    game::BuildSettings settings = game::BuildSettings::load(std::string(MUDTRACK_CONTENT_DIR) + "/settings.toml");
    engine::Engine engine;
    engine::UiSystem ui{engine};
    engine::AdNetworks ads{engine, device.reachability, {}};
    std::vector<engine::LogLine> logged;
    std::vector<std::string> activated;
};
