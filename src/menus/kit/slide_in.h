#pragma once
// Brings a panel in with a short slide from below each time it is shown. The panel's buttons work from
// the first frame, so the slide never holds the player up; it runs on real time, so a dialog that slows
// game time slides in at the same pace.
#include "platform/engine/scene_script.h"
#include "platform/ui/vec2.h"

namespace game {

class SlideIn : public engine::SceneScript {
public:
    float seconds = 0.18f;
    float distance = 60;  // reference pixels below its place where the panel starts

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void describe(engine::Inspector& in) override;

private:
    void place(float offset);

    engine::Vec2 home_;
    float elapsed_ = 0;
};

}  // namespace game
