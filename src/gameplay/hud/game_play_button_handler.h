#pragma once
// The buttons of the gameplay scene's pause, completion and failure screens. Pausing slows game time to a
// crawl rather than stopping scripts; leaving the level always goes through the loading scene, with game
// time set back to normal in the same step.
#include "frame/sound_manager.h"
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"

namespace game {

class GamePlayButtonHandler : public engine::SceneScript {
public:
    engine::Ref<engine::Entity> car;
    engine::Ref<engine::Entity> pauseScreen;
    int totalLevels = 0;
    engine::Ref<SoundManager> Soundmanager;

    void onCreate() override;
    void describe(engine::Inspector& in) override;

    void PauseBtnClicked();
    void ResumeBtnClicked();
    void RestartBtnClicked();
    void NextLevelBtnClicked();
    void BackToHomeBtnClicked();

    // What the pause button does after its click: the pause screen up, game time at its crawl, the pause's
    // ads asked for. Also for a level paused because the player left the game.
    void pauseLevel();

private:
    void click();
    void showPauseScreen(bool shown);
    void leaveFor(const char* sceneName);
};

}  // namespace game
