#pragma once
// An engine with both simulated ad networks on a hand-stepped clock, and the main thread's id, for tests
// that load and show ads without any game script.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <utility>

#include "platform/adsdk/ad_networks.h"
#include "platform/device/reachability.h"
#include "platform/engine/engine.h"

class AdNetworksFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    // Uncapped unless told: the tests of other things show interstitials one after another.
    explicit AdNetworksFixture(engine::AdNetworks::Options options = {.interstitialCapSeconds = 0})
        : networks(engine, reachability, std::move(options)) {}

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s / kFrame))); }

    engine::Engine engine;
    engine::Reachability reachability;
    engine::AdNetworks networks;
    engine::PrimaryAdSdk& primary = networks.primary();
    engine::SecondaryAdSdk& secondary = networks.secondary();
    const std::thread::id mainThread = std::this_thread::get_id();
};
