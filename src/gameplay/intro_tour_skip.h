#pragma once
// On the tour camera, which is up only while the intro tour runs: the Space key ends the tour at once (Return
// would also close the objective screen it brings up).
#include "platform/engine/scene_script.h"

namespace game {

class IntroTourSkip : public engine::SceneScript {
public:
    static constexpr const char* kKey = "Space";

    void onUpdate() override;
};

}  // namespace game
