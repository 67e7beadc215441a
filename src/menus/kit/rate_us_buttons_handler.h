#pragma once
// The two buttons of the rate-us dialog: later (the dialog closes) or rate, which opens the game's store
// page and stops both rate-us counters from ever asking again. The dialog stays up after rating until
// the player closes it, and game time stands until then (the dialog holds the clock): each answer only
// sets the time scale back to normal for when no panel holds it any more.
#include "platform/engine/scene_script.h"

namespace game {

class RateUsButtonsHandler : public engine::SceneScript {
public:
    void describe(engine::Inspector& in) override;

    void RateUsNoPressed();
    void RateUsYesPressed();
};

}  // namespace game
