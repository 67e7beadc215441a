#include "gameplay/level/fade_inand_fade_out.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/ui/image.h"

namespace game {

void FadeInandFadeOut::describe(engine::Inspector& in) {
    in.field("BlackoutImage", BlackoutImage);
    in.op("StartFadingIn", &FadeInandFadeOut::StartFadingIn);
    in.op("StartFadingOut", &FadeInandFadeOut::StartFadingOut);
    in.op("DisabletheImageNow", &FadeInandFadeOut::DisabletheImageNow);
}

void FadeInandFadeOut::StartFadingIn() {
    BlackoutImage->setActive(true);
    startRoutine("FadeImage", FadeImage(false));
}

void FadeInandFadeOut::StartFadingOut() {
    startRoutine("FadeImage", FadeImage(true));
    invoke(&FadeInandFadeOut::DisabletheImageNow, 2);
}

void FadeInandFadeOut::DisabletheImageNow() { BlackoutImage->setActive(false); }

void FadeInandFadeOut::setAlpha(float alpha) { BlackoutImage->requireComponent<engine::Image>().color = {0, 0, 0, alpha}; }

// Each frame moves the alpha by that frame's time, so a fade lasts one second at any frame rate; it ends
// on the last value inside 0..1 rather than snapping to the end.
engine::Routine FadeInandFadeOut::FadeImage(bool fadeAway) {
    if (fadeAway) {
        co_await engine::waitSeconds(0.1);
        float i = 1;
        setAlpha(i);
        co_await engine::nextFrame();
        while ((i -= static_cast<float>(engine().clock().deltaTime())) >= 0) {
            setAlpha(i);
            co_await engine::nextFrame();
        }
    } else {
        float i = 0;
        setAlpha(i);
        co_await engine::nextFrame();
        while ((i += static_cast<float>(engine().clock().deltaTime())) <= 1) {
            setAlpha(i);
            co_await engine::nextFrame();
        }
    }
}

}  // namespace game
