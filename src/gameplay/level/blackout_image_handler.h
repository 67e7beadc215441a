#pragma once
// A slow endless cycle on a black image: it holds, fades away, holds clear, fades back, for as long as the
// script is enabled. Before the first fade the image keeps the colour it was given.
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/image.h"

namespace game {

class BlackoutImageHandler : public engine::SceneScript {
public:
    engine::Ref<engine::Image> bgimages;
    float showTime = 10;
    float ShowTimeTrigger = 0;
    float fadeTime = 3;
    float fadeTimeTrigger = 0;
    bool show = true;  // the next fade goes from black to clear

    void onUpdate() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
