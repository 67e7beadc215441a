#pragma once
// Everything the game asks of the machine it runs on, in one object the engine holds and hands out.
#include "platform/device/device_identity.h"
#include "platform/device/display.h"
#include "platform/device/local_clock.h"
#include "platform/device/quality_levels.h"
#include "platform/device/random_source.h"
#include "platform/device/reachability.h"
#include "platform/device/screen_sleep.h"
#include "platform/device/url_opener.h"
#include "platform/engine/log.h"

namespace engine {

struct Device {
    // Real runs pass UrlOpener::xdgOpen(); tests and the automation driver leave links unlaunched.
    Device(Log& log, DeviceIdentity identity, UrlOpener::Launcher launcher = {})
        : identity(std::move(identity)), urlOpener(log, std::move(launcher)), qualityLevels(log) {}

    DeviceIdentity identity;
    UrlOpener urlOpener;
    Reachability reachability;
    ScreenSleep screenSleep;
    Display display;
    QualityLevels qualityLevels;
    RandomSource random;
    LocalClock clock;
};

}  // namespace engine
