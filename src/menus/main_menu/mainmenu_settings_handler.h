#pragma once
// The settings dialog of the main menu: the quality button that steps through three settings (high,
// medium, low) with a marker for the one applied, the driving control scheme, the frame-rate overlay
// switch, the way to the controls screen, and closing.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"

namespace engine {
class Engine;
}

namespace game {

class MainmenuSettingsHandler : public engine::SceneScript {
public:
    int QualitySettingsVal = 1;
    engine::Ref<engine::Entity> controlsScreen;  // shown over the dialog by OpenControls
    engine::SceneList<engine::Ref<engine::Entity>> QualitySettingsSprite;

    void onStart() override;
    void describe(engine::Inspector& in) override;

    void QualitySettingsWrapper();
    void QualitySettingsFunctions(int QualitySettingVal);
    void SelectCarControls(int SetPref);
    void CloseSettingsDialogue();
    void CloseDialogue();
    // The frame-rate overlay on or off, kept for the next runs.
    void ShowFps(bool shown);
    // Whether the best run of a level races along as a ghost ("GhostCar").
    void ShowGhostCar(bool shown);
    void OpenControls();

    // The stored quality setting applied to the engine, so that a choice lasts from one run to the next.
    // A stored value that is no setting leaves the quality as it is, with an error line.
    static void applyStoredQuality(engine::Engine& engine);
};

}  // namespace game
