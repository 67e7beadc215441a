#include "boot/splash_handler.h"

#include "frame/pref_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"

namespace game {

void SplashHandler::onStart() { invoke(&SplashHandler::LoadScene, 1); }

void SplashHandler::describe(engine::Inspector& in) { in.op("LoadScene", &SplashHandler::LoadScene); }

void SplashHandler::LoadScene() {
    engine().loadScene("MainMenu");
    // Written after the request, but the main menu only starts after this frame: it always sees 1.
    PrefKeys::AppOpen.set(engine().services().get<engine::PrefsStore>(), 1);
}

}  // namespace game
