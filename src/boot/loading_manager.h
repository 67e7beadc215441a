#pragma once
// The loading scene's script: a progress bar that fills over a fixed real time (12 s into the driving
// scene, 8 s into the menus) while the next scene loads behind it, held back until the bar is full.
#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_script.h"
#include "platform/tween/tween_handle.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

class LoadingManager : public engine::SceneScript {
public:
    engine::Ref<engine::Entity> loadingScreen;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::RectLayout> LoadingLine;  // its image's fill is the bar

    void onStart() override;
    void describe(engine::Inspector& in) override;

    // Starts loading `sceneName`, or the main menu when that is no scene the loading scene brings in.
    void LoadScene(std::string sceneName);
    void HideLoading();

private:
    engine::Routine loadRoutine(std::string sceneName);
    // The scene to bring in for `requested`, with its bar time in seconds.
    std::pair<std::string, double> target(const std::string& requested) const;

    std::uint64_t routine_ = 0;
    engine::TweenHandle fill_;
};

}  // namespace game
