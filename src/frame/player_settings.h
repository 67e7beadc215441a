#pragma once
// The settings a player makes for this machine beside the controls: steering sensitivity, full screen or
// a window, the master volume and the volumes of the music and of the effects under it, when the on-screen
// driving controls show, and the graphics quality the game starts at. Each is stored in the
// preferences and applied at once and at every start. On a first start drawn by the software renderer the
// quality starts at its lowest level, so that the game runs smoothly there; from then on the stored
// choice is the player's.
#include "frame/pref_key.h"
#include "platform/audio/audio_system.h"
#include "platform/vehicle/vehicle_controls.h"

namespace engine {
class Display;
class Log;
class PrefsStore;
class QualityLevels;
}  // namespace engine

namespace game {

class PlayerSettings {
public:
    static constexpr int kMinSensitivity = 50, kMaxSensitivity = 200;

    struct Parts {
        engine::PrefsStore& prefs;
        engine::Log& log;
        engine::AudioSystem& audio;
        engine::Display& display;
        engine::QualityLevels& quality;
    };

    // Applies what is stored. A stored value out of its range is an error line naming the preference, and
    // the default is used. With `keepDisplay` (the command line chose full screen for this run) the stored
    // display choice is neither applied nor replaced by this run's window.
    explicit PlayerSettings(Parts parts, bool keepDisplay = false);
    ~PlayerSettings();
    PlayerSettings(const PlayerSettings&) = delete;
    PlayerSettings& operator=(const PlayerSettings&) = delete;

    int steeringSensitivity() const;  // percent
    bool fullscreen() const;
    int masterVolume() const;  // percent
    int musicVolume() const;    // percent
    int effectsVolume() const;  // percent
    engine::VehicleControls::OnScreen onScreenControls() const;

    // Each clamps to its range, stores and applies at once.
    void setSteeringSensitivity(int percent);
    void setFullscreen(bool fullscreen);
    void setMasterVolume(int percent);
    void setMusicVolume(int percent);
    void setEffectsVolume(int percent);
    void setOnScreenControls(engine::VehicleControls::OnScreen shown);

private:
    int stored(const PrefKey<int>& key, int least, int most) const;
    void startQuality();
    // Each returns the value it applied, clamped.
    int applySteeringSensitivity(int percent);
    int applyMasterVolume(int percent);
    int applyGroupVolume(engine::SoundGroup group, int percent);

    Parts parts_;
    bool keepDisplay_;
};

}  // namespace game
