#pragma once
// The boot sound object: kept alive for the whole run, it plays the click of the in-level buttons (from
// the sound source on its own entity) and, two seconds after it first runs, hands over to the main menu.
#include "platform/engine/scene_script.h"

namespace game {

class SoundManager : public engine::SceneScript {
public:
    void onCreate() override;
    void onStart() override;
    void describe(engine::Inspector& in) override;

    void PlayButtonClickedSound();
    void LoadMainmenu();
};

}  // namespace game
