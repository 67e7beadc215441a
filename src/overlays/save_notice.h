#pragma once
// The notice that progress is not reaching the disk. While the preferences store cannot save (a full disk,
// the file gone), a band under the top of the screen says so, "progress could not be saved: disk full", for
// a few seconds and at most once a minute, on every scene, until the store saves again: then it goes at once.
// The app puts it up once; it stays across scene loads.
#include <string>
#include <string_view>

#include "platform/engine/scene_script.h"

namespace engine {
class Engine;
}

namespace game {

class SaveNotice : public engine::SceneScript {
public:
    static constexpr std::string_view kPrefix = "progress could not be saved: ";
    static constexpr double kShownSeconds = 8;
    static constexpr double kEverySeconds = 60;  // from one notice's start to the next one's, at least

    void onLateUpdate() override;
    void onGui() override;
    void describe(engine::Inspector& in) override;

    // What the notice says now; empty while it is down.
    const std::string& text() const { return text_; }

    static SaveNotice& putUp(engine::Engine& engine);

private:
    std::string text_;
    double shownAt_ = -kEverySeconds;  // real time; the first failure is told at once
};

}  // namespace game
