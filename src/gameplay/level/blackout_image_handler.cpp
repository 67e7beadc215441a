/*
 * Runs two timers in turn: the first counts out the hold, then the second drives the fade, and
 * once the fade is done both restart with the direction flipped.
 */
#include "gameplay/level/blackout_image_handler.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void BlackoutImageHandler::onUpdate() {
    const auto dt = static_cast<float>(engine().clock().deltaTime());
    ShowTimeTrigger += dt;
    if (ShowTimeTrigger <= showTime) return;
    // A fadeTime of 0 never enters this branch, so the division below cannot be by zero.
    if (fadeTimeTrigger >= 0 && fadeTimeTrigger < fadeTime) {
        fadeTimeTrigger += dt;
        // Not clamped: the last frame of a fade may overshoot a little, which nobody can see.
        const float p = fadeTimeTrigger / fadeTime;
        // Halfway through a 3 second fade p is 0.5; a quarter through, alpha is 0.75 going clear
        // and 0.25 going black.
        bgimages->color = {0, 0, 0, show ? 1 - p : p};
        return;
    }
    ShowTimeTrigger = 0;
    fadeTimeTrigger = 0;
    show = !show;
}

void BlackoutImageHandler::describe(engine::Inspector& in) {
    in.field("bgimages", bgimages);
    in.field("showTime", showTime);
    in.field("ShowTimeTrigger", ShowTimeTrigger);
    in.field("fadeTime", fadeTime);
    in.field("fadeTimeTrigger", fadeTimeTrigger);
    in.field("show", show);
}

}  // namespace game
