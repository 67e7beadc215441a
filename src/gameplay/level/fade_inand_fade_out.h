#pragma once
// The full-screen black overlay that hides camera cuts and control changes: it fades in (the screen goes
// black) or out (the screen clears) over one second of game time. Fades are neither queued nor cancelled;
// overlapping ones run side by side and the later write of a frame wins.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_script.h"

namespace game {

class FadeInandFadeOut : public engine::SceneScript {
public:
    engine::Ref<engine::Entity> BlackoutImage;

    void describe(engine::Inspector& in) override;

    void StartFadingIn();
    void StartFadingOut();

private:
    void DisabletheImageNow();
    engine::Routine FadeImage(bool fadeAway);
    void setAlpha(float alpha);
};

}  // namespace game
