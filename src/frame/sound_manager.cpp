#include "frame/sound_manager.h"

#include "platform/audio/sound_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace game {

void SoundManager::onCreate() { engine().dontDestroyOnLoad(entity()); }

void SoundManager::onStart() {
    invoke(&SoundManager::LoadMainmenu, 2);
    // The hand-over is for leaving the scene this object boots in. The splash in that scene hands over
    // after one second already; left pending, this one would start the main menu a second time, or pull
    // the player back out of the loading scene. So the first scene switch drops it.
    engine::Ref<SoundManager> self(this);
    engine().scenes().onSceneActivated([self](engine::Scene&) {
        if (self) self->cancelInvoke(&SoundManager::LoadMainmenu);
    });
}

void SoundManager::describe(engine::Inspector& in) {
    in.op("PlayButtonClickedSound", &SoundManager::PlayButtonClickedSound);
    in.op("LoadMainmenu", &SoundManager::LoadMainmenu);
}

void SoundManager::PlayButtonClickedSound() { entity().requireComponent<engine::SoundSource>().play(); }

void SoundManager::LoadMainmenu() { engine().loadScene("MainMenu"); }

}  // namespace game
