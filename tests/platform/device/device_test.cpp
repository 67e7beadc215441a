// The device aggregate wires its services to the engine's log and the launcher it was given.
#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "support/recording_log.h"

namespace {

TEST(Device, ServicesShareTheLogAndTheLauncher) {
    RecordingLog log;
    std::vector<std::string> launched;
    engine::Device device(log.log, engine::DeviceIdentity("Mudtrack", "org.example.mudtrack"),
                          [&](const std::string& url) { launched.push_back(url); });

    device.urlOpener.open("https://example.com/");
    device.qualityLevels.setLevel(9);

    EXPECT_EQ(launched, std::vector<std::string>{"https://example.com/"});
    EXPECT_EQ(log.warnings().size(), 1u);
    EXPECT_EQ(device.identity.platformName(), "Linux");
    EXPECT_TRUE(device.reachability.reachable());
    EXPECT_FALSE(device.clock.isManual());
}

}  // namespace
