#pragma once
// The translucent ghost of the best run kept of the level being played: a copy of that run's vehicle,
// without a body or colliders, that drives the recorded path on the level's clock. It shows only in
// level mode, with the ghost switched on in the settings (preference "GhostCar" = 1) and a best run kept.
#include "gameplay/replay/replay.h"
#include "platform/engine/scene_script.h"

namespace engine {
class PrefsStore;
}

namespace game {

class GhostCar : public engine::SceneScript {
public:
    static constexpr float kOpacity = 0.45f;

    static bool isOn(const engine::PrefsStore& prefs);
    static void setOn(engine::PrefsStore& prefs, bool on);

    bool racing = false;  // a ghost is out on this level

    void onUpdate() override;
    void describe(engine::Inspector& in) override;

private:
    void setUp();
    void buildModel();
    bool decided_ = false;
    Replay run_;
};

}  // namespace game
