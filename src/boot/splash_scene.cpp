#include "boot/splash_scene.h"

#include "ads/ad_objects.h"
#include "boot/splash_handler.h"
#include "frame/build_settings.h"
#include "frame/game_settings.h"
#include "frame/sound_manager.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/entity.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"
#include "reminders/push_notification.h"
#include "sound/game_clips.h"
#include "sound/sound_and_music_objects.h"

namespace game {

namespace {

void addTitle(engine::Scene& scene, const BuildSettings& settings) {
    engine::Entity& canvas = scene.createEntity("Canvas");
    canvas.addComponent<engine::Canvas>();
    // On the canvas itself, so that it fills the whole screen, the band kept for the top banner included.
    canvas.addComponent<engine::Image>(engine::Color{0.1f, 0.08f, 0.06f, 1});
    engine::Entity& title = scene.createEntity("Title", &canvas.transform());
    title.addComponent<engine::RectLayout>(engine::RectPlacement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1400, 200}});
    title.addComponent<engine::Text>(settings.app.productName, 128);
}

}  // namespace

void buildSplashScene(engine::Scene& scene, const BuildSettings& settings) {
    addTitle(scene, settings);
    scene.createEntity("SplashHandler").addComponent<SplashHandler>();
    // SoundManager hands over to the main menu 2 s in, after SplashHandler already has at 1 s; it drops its
    // own hand-over once the scene is left, so the main menu starts once.
    engine::Entity& sound = scene.createEntity("SoundManager");
    sound.addComponent<engine::SoundSource>().setClip(GameClips::buttonClick());
    sound.addComponent<SoundManager>();
    scene.createEntity("GameSettings").addComponent<GameSettings>();
    placeSoundAndMusicController(scene);
    scene.createEntity("PushNotification").addComponent<PushNotification>();
    placeAdObjects(scene, settings);
}

}  // namespace game
