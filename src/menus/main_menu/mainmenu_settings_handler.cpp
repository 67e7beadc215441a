/*
 * Runs the settings dialog: every choice is written to the preferences, and quality and the
 * frame-rate overlay also take effect at once. Quality is a cycle of three settings, where
 * QualitySettingsVal holds the one the next press applies, not the current one. On start the
 * stored setting lights its marker and places the cycle after it, while applyStoredQuality brings
 * the engine to the same setting without needing the dialog.
 */
#include "menus/main_menu/mainmenu_settings_handler.h"

#include <string>

#include "frame/pref_keys.h"
#include "overlays/fps_display.h"
#include "platform/device/quality_levels.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"

namespace game {

namespace {

// Also the number of markers the scene has to supply, as onStart and QualitySettingsFunctions
// index the list up to 2.
constexpr int kSettings = 3;

// Setting 1 is the engine's best level, 3 its lowest; anything else falls to the middle.
int engineLevelOf(int setting) { return setting >= 1 && setting <= kSettings ? kSettings - setting : 1; }

}  // namespace

void MainmenuSettingsHandler::onStart() {
    for (int i = 0; i < kSettings; ++i) QualitySettingsSprite[i]->setActive(false);
    engine::PrefsStore& prefs = engine().services().get<engine::PrefsStore>();
    const int stored = PrefKeys::QualitySetting.get(prefs);
    for (auto& marker : QualitySettingsSprite) marker->setActive(false);
    // A setting the player chose shows its marker, and the next press moves on from it.
    if (PrefKeys::QualitySetting.stored(prefs) && stored >= 1 && stored <= kSettings) {
        QualitySettingsSprite[stored - 1]->setActive(true);
        // A stored 1 makes the next press apply 2, and a stored 3 wraps round to 1.
        QualitySettingsVal = stored % kSettings + 1;
    }
}

void MainmenuSettingsHandler::QualitySettingsWrapper() {
    // After setting 3 the value stands at 4, and the wrap happens only here, on the next press.
    if (QualitySettingsVal > kSettings) QualitySettingsVal = 1;
    QualitySettingsFunctions(QualitySettingsVal);
    ++QualitySettingsVal;
}

void MainmenuSettingsHandler::QualitySettingsFunctions(int QualitySettingVal) {
    // Settings 1, 2 and 3 become engine levels 2, 1 and 0. A number outside them still sets the
    // middle level, but then returns before any marker or the stored setting changes.
    engine().services().get<engine::QualityLevels>().setLevel(engineLevelOf(QualitySettingVal));
    if (QualitySettingVal < 1 || QualitySettingVal > kSettings) return;
    const int shown = QualitySettingVal - 1;
    // For setting 1, shown is 0 and hidden is (0 + 2) % 3 = 2, the marker of setting 3. Only that
    // one is put out, which relies on settings being applied in cycle order.
    const int hidden = (shown + kSettings - 1) % kSettings;  // the previous step of the cycle
    QualitySettingsSprite[shown]->setActive(true);
    QualitySettingsSprite[hidden]->setActive(false);
    PrefKeys::QualitySetting.set(engine().services().get<engine::PrefsStore>(), QualitySettingVal);
}

void MainmenuSettingsHandler::SelectCarControls(int SetPref) {
    PrefKeys::CarControls.set(engine().services().get<engine::PrefsStore>(), SetPref);
}

void MainmenuSettingsHandler::CloseSettingsDialogue() { entity().setActive(false); }

void MainmenuSettingsHandler::CloseDialogue() { entity().setActive(false); }

void MainmenuSettingsHandler::ShowGhostCar(bool shown) {
    PrefKeys::GhostCar.set(engine().services().get<engine::PrefsStore>(), shown ? 1 : 0);
}

void MainmenuSettingsHandler::ShowFps(bool shown) {
    PrefKeys::ShowFps.set(engine().services().get<engine::PrefsStore>(), shown ? 1 : 0);
    FpsDisplay::show(engine(), shown);
}

void MainmenuSettingsHandler::OpenControls() {
    if (!controlsScreen) {
        log().error("MainmenuSettingsHandler.OpenControls: no controls screen is set in the scene");
        return;
    }
    controlsScreen->setActive(true);
}

void MainmenuSettingsHandler::applyStoredQuality(engine::Engine& engine) {
    engine::PrefsStore& prefs = engine.services().get<engine::PrefsStore>();
    // With no choice stored the engine keeps the level it already has.
    if (!PrefKeys::QualitySetting.stored(prefs)) return;
    const int stored = PrefKeys::QualitySetting.get(prefs);
    engine::QualityLevels& levels = engine.services().get<engine::QualityLevels>();
    if (stored < 1 || stored > kSettings) {
        engine.log().error("the stored \"QualitySetting\" " + std::to_string(stored) + " is none of 1, 2 or 3; the quality stays " +
                           levels.levelName());
        return;
    }
    levels.setLevel(engineLevelOf(stored));
}

// The scene's buttons and toggles name these ops as text, so renaming one here means changing the
// string in the scene builder too.
void MainmenuSettingsHandler::describe(engine::Inspector& in) {
    in.field("QualitySettingsVal", QualitySettingsVal);
    in.field("QualitySettingsSprite", QualitySettingsSprite);
    in.op("QualitySettingsWrapper", &MainmenuSettingsHandler::QualitySettingsWrapper);
    in.op("QualitySettingsFunctions", &MainmenuSettingsHandler::QualitySettingsFunctions);
    in.field("controlsScreen", controlsScreen);
    in.op("SelectCarControls", &MainmenuSettingsHandler::SelectCarControls);
    in.op("CloseSettingsDialogue", &MainmenuSettingsHandler::CloseSettingsDialogue);
    in.op("CloseDialogue", &MainmenuSettingsHandler::CloseDialogue);
    in.op("ShowFps", &MainmenuSettingsHandler::ShowFps);
    in.op("ShowGhostCar", &MainmenuSettingsHandler::ShowGhostCar);
    in.op("OpenControls", &MainmenuSettingsHandler::OpenControls);
}

}  // namespace game
