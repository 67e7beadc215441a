/*
 * Loads the player's stored choices into the running engine and writes later changes back. The
 * constructor sends each stored number through a range check and, for sensitivity and the volumes,
 * through the same apply step that the matching setter uses, so that a start and a live change act
 * alike. The getters ask the engine for the value in force, not the preferences. Quality is
 * settled only at construction, and the display is left alone there when keepDisplay_ is set.
 */
#include "frame/player_settings.h"

#include <algorithm>
#include <string>

#include "frame/pref_keys.h"
#include "platform/device/display.h"
#include "platform/device/quality_levels.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/vehicle/car_controller.h"

namespace game {

namespace {

// levelOf turns this into level 0, since 3 - 3 = 0, while setting 1 gives level 2.
constexpr int kLowestQualitySetting = 3;

// The settings dialog's quality choice 1, 2, 3 picks the levels from the top down.
int levelOf(int qualitySetting) { return 3 - qualitySetting; }

}  // namespace

PlayerSettings::PlayerSettings(Parts parts, bool keepDisplay) : parts_(parts), keepDisplay_(keepDisplay) {
    applySteeringSensitivity(stored(PrefKeys::SteeringSensitivity, kMinSensitivity, kMaxSensitivity));
    applyMasterVolume(stored(PrefKeys::MasterVolume, 0, 100));
    applyGroupVolume(engine::SoundGroup::Music, stored(PrefKeys::MusicVolume, 0, 100));
    applyGroupVolume(engine::SoundGroup::Effects, stored(PrefKeys::EffectsVolume, 0, 100));
    // The cast would accept any int, so the 0..2 check in stored has to come first.
    engine::VehicleControls::onScreen = static_cast<engine::VehicleControls::OnScreen>(stored(PrefKeys::OnScreenControls, 0, 2));
    if (!keepDisplay_) {
        // The stored mode is applied before the listener is attached, so that this call does not
        // come back through it as a fresh choice.
        parts_.display.setFullscreen(stored(PrefKeys::FullScreen, 0, 1) == 1);
        // F11 in the window is a choice too.
        parts_.display.setChangeListener([this](bool fullscreen) { PrefKeys::FullScreen.set(parts_.prefs, fullscreen ? 1 : 0); });
    }
    startQuality();
}

// The listener captures this, so it must be gone before the object is. With keepDisplay_ none was
// attached here, and whatever the display holds is left in place.
PlayerSettings::~PlayerSettings() {
    if (!keepDisplay_) parts_.display.setChangeListener({});
}

// Both ends of the range are valid. The fallback is returned but not written, so a MasterVolume of
// 150 plays at 100 and is reported again at each start until a setter replaces it.
int PlayerSettings::stored(const PrefKey<int>& key, int least, int most) const {
    const int value = key.get(parts_.prefs);
    if (value >= least && value <= most) return value;
    parts_.log.error("preference \"" + std::string(key.name) + "\" holds " + std::to_string(value) + ", outside " +
                     std::to_string(least) + ".." + std::to_string(most) + "; " + std::to_string(key.fallback) +
                     " is used until it is set again");
    return key.fallback;
}

void PlayerSettings::startQuality() {
    // The key's presence decides, not its value, because get would return the fallback 1 for an
    // absent key. On a hardware renderer nothing is written, so the key stays absent and the level
    // untouched.
    if (!PrefKeys::QualitySetting.stored(parts_.prefs)) {
        if (!parts_.display.softwareRenderer()) return;
        parts_.log.info("first start on the software renderer (" + parts_.display.graphicsDriver() +
                        "): graphics quality starts at its lowest level");
        PrefKeys::QualitySetting.set(parts_.prefs, kLowestQualitySetting);
    }
    // A stored setting outside 1..3 is the settings dialog's to report; the level stays as it is.
    const int setting = PrefKeys::QualitySetting.get(parts_.prefs);
    if (setting >= 1 && setting <= 3) parts_.quality.setLevel(levelOf(setting));
}

int PlayerSettings::steeringSensitivity() const {
    // Adding 0.5 rounds to the nearest percent. The bare cast cuts the fraction off and would turn
    // 56.99 into 56.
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

// The clamped result is what gets stored: 250 sets the factor to 2.0 and saves 200, which the
// range check accepts at the next start.
void PlayerSettings::setSteeringSensitivity(int percent) {
    PrefKeys::SteeringSensitivity.set(parts_.prefs, applySteeringSensitivity(percent));
}

int PlayerSettings::applySteeringSensitivity(int percent) {
    percent = std::clamp(percent, kMinSensitivity, kMaxSensitivity);
    engine::CarController::steeringSensitivity = static_cast<float>(percent) / 100;
    return percent;
}

// This stores the choice even with keepDisplay_ set, when no listener is attached to do it.
void PlayerSettings::setFullscreen(bool fullscreen) {
    parts_.display.setFullscreen(fullscreen);
    PrefKeys::FullScreen.set(parts_.prefs, fullscreen ? 1 : 0);
}

void PlayerSettings::setMasterVolume(int percent) { PrefKeys::MasterVolume.set(parts_.prefs, applyMasterVolume(percent)); }

int PlayerSettings::applyMasterVolume(int percent) {
    percent = std::clamp(percent, 0, 100);
    parts_.audio.setMasterVolume(static_cast<float>(percent) / 100);
    return percent;
}

void PlayerSettings::setMusicVolume(int percent) {
    PrefKeys::MusicVolume.set(parts_.prefs, applyGroupVolume(engine::SoundGroup::Music, percent));
}

void PlayerSettings::setEffectsVolume(int percent) {
    PrefKeys::EffectsVolume.set(parts_.prefs, applyGroupVolume(engine::SoundGroup::Effects, percent));
}

int PlayerSettings::applyGroupVolume(engine::SoundGroup group, int percent) {
    percent = std::clamp(percent, 0, 100);
    parts_.audio.setGroupVolume(group, static_cast<float>(percent) / 100);
    return percent;
}

// The enumerator's number goes into the save, so renumbering the enumerators would change what
// existing saves mean.
void PlayerSettings::setOnScreenControls(engine::VehicleControls::OnScreen shown) {
    engine::VehicleControls::onScreen = shown;
    PrefKeys::OnScreenControls.set(parts_.prefs, static_cast<int>(shown));
}

}  // namespace game
