#pragma once
// The controls screen over the settings dialog: every driving and cabin control with its key and its pad
// input, each a button that waits for the next key (or pad input) pressed and binds it; the controls that
// share an input marked and named; steering sensitivity, the master, music and effects volumes, full screen
// or a window, and when the on-screen driving controls show (auto, always, never); and a reset to the
// defaults. While it waits for an input every button of the screen is off, so that the key
// pressed only binds; the back key (or the pad's Back) stops the wait as it comes up. Otherwise the back key
// presses the screen's Done button, so one press ends a wait or closes the screen, never both.
#include <string>
#include <vector>

#include "frame/control_bindings.h"
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/button.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace game {

class ControlsScreen : public engine::SceneScript {
public:
    struct Row {
        std::string action;
        engine::Ref<engine::Text> key, pad;
        engine::Ref<engine::Entity> conflict;  // shown while another control shares one of its inputs
    };

    std::vector<Row> rows;
    engine::Ref<engine::Text> status, steering, volume, music, effects, screenMode, onScreen;
    std::vector<engine::Ref<engine::Button>> buttons;  // every button of the screen

    void onEnable() override;
    void onUpdate() override;
    void describe(engine::Inspector& in) override;

    // Waits for the input to bind to `action`: slot 0 its key, 1 its pad input.
    void Rebind(std::string action, int slot);
    void CancelRebind();
    void ResetBindings();
    void ChangeSteering(int step);  // percent
    void ChangeVolume(int step);    // percent
    void ChangeMusicVolume(int step);
    void ChangeEffectsVolume(int step);
    // Auto, then always, then never, then auto again.
    void CycleOnScreenControls();
    void ToggleFullScreen();
    void Close();

    // The control whose input is awaited, or an empty text.
    const std::string& waitingFor() const { return waitingFor_; }
    // What the screen reads and shows, refreshed from the bindings and settings.
    void refresh();

private:
    void finishWait(const std::string& input);
    void setButtonsOn(bool on);
    std::string conflictLine() const;

    std::string waitingFor_;  // the action waited for, or empty
    ControlBindings::Slot waitingSlot_ = ControlBindings::Slot::Key;
    std::vector<std::string> pressedBefore_;  // inputs already on their way down when the wait began
    engine::Ref<engine::Selectable> focusBefore_;  // given back the focus when the wait ends
};

}  // namespace game
