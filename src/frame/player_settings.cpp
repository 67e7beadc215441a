#include "frame/player_settings.h"

#include <algorithm>
#include <string>

#include "platform/device/display.h"
#include "platform/device/quality_levels.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/vehicle/car_controller.h"

namespace game {

namespace {

constexpr int kLowestQualitySetting = 3;

// The settings dialog's quality choice 1, 2, 3 picks the levels from the top down.
int levelOf(int qualitySetting) { return 3 - qualitySetting; }

}  // namespace

PlayerSettings::PlayerSettings(Parts parts, bool keepDisplay) : parts_(parts), keepDisplay_(keepDisplay) {
    applySteeringSensitivity(stored(kSteeringSensitivity, 100, kMinSensitivity, kMaxSensitivity));
    applyMasterVolume(stored(kMasterVolume, 100, 0, 100));
    applyGroupVolume(engine::SoundGroup::Music, stored(kMusicVolume, 100, 0, 100));
    applyGroupVolume(engine::SoundGroup::Effects, stored(kEffectsVolume, 100, 0, 100));
    engine::VehicleControls::onScreen = static_cast<engine::VehicleControls::OnScreen>(stored(kOnScreenControls, 0, 0, 2));
    if (!keepDisplay_) {
        parts_.display.setFullscreen(stored(kFullScreen, 0, 0, 1) == 1);
        // F11 in the window is a choice too.
        parts_.display.setChangeListener([this](bool fullscreen) { parts_.prefs.setInt(kFullScreen, fullscreen ? 1 : 0); });
    }
    startQuality();
}

PlayerSettings::~PlayerSettings() {
    if (!keepDisplay_) parts_.display.setChangeListener({});
}

int PlayerSettings::stored(std::string_view key, int fallback, int least, int most) const {
    const int value = parts_.prefs.getInt(key, fallback);
    if (value >= least && value <= most) return value;
    parts_.log.error("preference \"" + std::string(key) + "\" holds " + std::to_string(value) + ", outside " +
                     std::to_string(least) + ".." + std::to_string(most) + "; " + std::to_string(fallback) +
                     " is used until it is set again");
    return fallback;
}

void PlayerSettings::startQuality() {
    if (!parts_.prefs.find(kQualitySetting)) {
        if (!parts_.display.softwareRenderer()) return;
        parts_.log.info("first start on the software renderer (" + parts_.display.graphicsDriver() +
                        "): graphics quality starts at its lowest level");
        parts_.prefs.setInt(kQualitySetting, kLowestQualitySetting);
    }
    // A stored setting outside 1..3 is the settings dialog's to report; the level stays as it is.
    const int setting = parts_.prefs.getInt(kQualitySetting, 1);
    if (setting >= 1 && setting <= 3) parts_.quality.setLevel(levelOf(setting));
}

int PlayerSettings::steeringSensitivity() const {
    return static_cast<int>(engine::CarController::steeringSensitivity * 100 + 0.5f);
}

bool PlayerSettings::fullscreen() const { return parts_.display.fullscreen(); }

int PlayerSettings::masterVolume() const { return static_cast<int>(parts_.audio.masterVolume() * 100 + 0.5f); }

int PlayerSettings::musicVolume() const {
    return static_cast<int>(parts_.audio.groupVolume(engine::SoundGroup::Music) * 100 + 0.5f);
}

int PlayerSettings::effectsVolume() const {
    return static_cast<int>(parts_.audio.groupVolume(engine::SoundGroup::Effects) * 100 + 0.5f);
}

engine::VehicleControls::OnScreen PlayerSettings::onScreenControls() const { return engine::VehicleControls::onScreen; }

void PlayerSettings::setSteeringSensitivity(int percent) {
    parts_.prefs.setInt(kSteeringSensitivity, applySteeringSensitivity(percent));
}

int PlayerSettings::applySteeringSensitivity(int percent) {
    percent = std::clamp(percent, kMinSensitivity, kMaxSensitivity);
    engine::CarController::steeringSensitivity = static_cast<float>(percent) / 100;
    return percent;
}

void PlayerSettings::setFullscreen(bool fullscreen) {
    parts_.display.setFullscreen(fullscreen);
    parts_.prefs.setInt(kFullScreen, fullscreen ? 1 : 0);
}

void PlayerSettings::setMasterVolume(int percent) { parts_.prefs.setInt(kMasterVolume, applyMasterVolume(percent)); }

int PlayerSettings::applyMasterVolume(int percent) {
    percent = std::clamp(percent, 0, 100);
    parts_.audio.setMasterVolume(static_cast<float>(percent) / 100);
    return percent;
}

void PlayerSettings::setMusicVolume(int percent) {
    parts_.prefs.setInt(kMusicVolume, applyGroupVolume(engine::SoundGroup::Music, percent));
}

void PlayerSettings::setEffectsVolume(int percent) {
    parts_.prefs.setInt(kEffectsVolume, applyGroupVolume(engine::SoundGroup::Effects, percent));
}

int PlayerSettings::applyGroupVolume(engine::SoundGroup group, int percent) {
    percent = std::clamp(percent, 0, 100);
    parts_.audio.setGroupVolume(group, static_cast<float>(percent) / 100);
    return percent;
}

void PlayerSettings::setOnScreenControls(engine::VehicleControls::OnScreen shown) {
    engine::VehicleControls::onScreen = shown;
    parts_.prefs.setInt(kOnScreenControls, static_cast<int>(shown));
}

}  // namespace game
