#pragma once
// The boot scene's ad objects on an engine with a hand-stepped clock, an in-memory store, a device with a
// manual local clock and both simulated networks, and every log line kept (the facade switches the log
// off on its first frame).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ads/ad_objects.h"
#include "ads/admob_ads.h"
#include "ads/ads_handler.h"
#include "ads/rewards_script.h"
#include "ads/velmo_ads.h"
#include "frame/build_settings.h"
#include "platform/adsdk/ad_networks.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/prefs/memory_prefs_store.h"

class AdsFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;
    // Long enough for the start-up loads of both clients to have been answered.
    static constexpr double kStartUpSeconds = 9;
    // Real time after one interstitial went on show when the networks let the next show.
    static constexpr double kInterstitialCapSeconds = 60;

    AdsFixture() {
        engine.log().setKeepRecording(true);
        engine.log().addSink([this](const engine::LogLine& line) { lines.push_back(line); });
        engine.services().provide<engine::PrefsStore>(prefs);
        engine.services().provide(device);
        engine.services().provide(networks);
        device.clock.setManual("2026-01-01T12:00:00");
        settings.primaryAds = {"unit/banner", "unit/large", "unit/interstitial", "unit/rewarded", "unit/rewardedInterstitial",
                               "unit/appOpen", "test/banner", "test/interstitial", "test/rewarded",
                               "test/rewardedInterstitial", "test/appOpen", "5D3F0E7A9C2B41D8A6E0F3B7C91D2E48",
                               "offroad-driving-game"};
        settings.secondaryAds = {"5188201", "video", "video", "rewardedVideo"};
        // The builder reads settings through the captured fixture, so a test can still change a
        // unit id after construction and before boot().
        engine.scenes().add("Boot", [this](engine::Scene& scene) { game::placeAdObjects(scene, settings); });
    }

    void boot() { engine.scenes().boot("Boot"); }
    void startUp() {
        boot();
        seconds(kStartUpSeconds);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // Rounds to the nearest whole frame, so a quotient just under an integer does not lose one:
    // 0.85 s is 51 frames and 0.1 s is 6.
    void seconds(double s) { frames(static_cast<int>(std::lround(s / kFrame))); }

    std::vector<std::string> texts(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.level == level) out.push_back(line.text);
        return out;
    }
    std::vector<std::string> info() const { return texts(engine::LogLevel::Info); }
    std::vector<std::string> errors() const { return texts(engine::LogLevel::Error); }
    std::vector<std::string> infos() const { return texts(engine::LogLevel::Info); }
    bool logged(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.text == text; });
    }
    // Lines written from now on.
    void forgetLog() { lines.clear(); }

    int coins() const { return prefs.getInt("TotalCoins", 0); }
    nlohmann::json ads() const { return networks.state(); }
    // Counts load requests, whatever their answer. A format missing from the state yields a JSON
    // null, whose conversion to int throws.
    int requests(const char* format) const { return ads()["primary"][format]["requests"]; }
    int shownCount() const { return static_cast<int>(ads()["shown"].size()); }

    game::AdsHandler& facade() { return *game::AdsHandler::Instance; }
    game::AdmobAds& primary() { return game::AdmobAds::Instance(); }
    game::VelmoAds& secondary() { return game::VelmoAds::Instance(); }

    // Members are built in this order: device needs the engine's log, and networks needs both the
    // engine and the device's reachability.
    engine::Engine engine;
    engine::MemoryPrefsStore prefs;
    engine::Device device{engine.log(), engine::DeviceIdentity("Mudtrack", "com.mudtrack.offroad")};
    engine::AdNetworks networks{engine, device.reachability, {}};
    game::BuildSettings settings;
    std::vector<engine::LogLine> lines;
};
