#pragma once
// The time scales and scene names the gameplay buttons use, kept alive for the whole run. The last one
// created is the one in use.
#include <string>

#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class GameSettings : public engine::SceneScript {
public:
    static inline engine::Ref<GameSettings> Instance;

    float pausedTimeScale = 0.001f;
    float resumedTimeScale = 1;
    std::string gamePlaySceneName = "GamePlay";
    std::string homeSceneName = "MainMenu";
    std::string loadingSceneName = "Loading";
    std::string garageSceneName = "VehicleSelection";

    void onCreate() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game
