#pragma once
// A pickup of the level's collection. All of a level's collectibles share one count; each pickup shows the
// count against the total on the counter label and plays the pickup sound, and the pickup that makes the
// count equal the total completes the level half a second later. Hiding a taken one is the scene's
// business.
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class GameController;

class Collectible : public engine::SceneScript {
public:
    int total = 0;
    static inline int collected = 0;  // taken in the running level
    engine::Ref<GameController> gController;

    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(const engine::TriggerEvent& event) override;
    void describe(engine::Inspector& in) override;

    void LevelComplete();

private:
    void showCount();
};

}  // namespace game
