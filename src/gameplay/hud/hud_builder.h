#pragma once
// Lays out the driving HUD on its own canvas, on the 1920x1080 reference and clear of the top banner:
// at the top left the pause button (also on Escape), the countdown and the pickup counter; the hurry
// warning at the top in the middle; the map at the top right; the speedometer and gear at the bottom in
// the middle, between the steering and the pedals; and a card of the controls. The right edge between
// the map and the pedals is left free for the cabin's buttons. Also the on-foot controls' canvas.
#include <vector>

#include "gameplay/content/level_content.h"
#include "gameplay/hud/game_play_button_handler.h"
#include "gameplay/hud/gameplay_hud.h"
#include "gameplay/hud/gameplay_key_disabler.h"
#include "gameplay/hud/mini_map.h"
#include "gameplay/hud/speedometer.h"
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "platform/ui/text.h"

namespace game {

class HudBuilder {
public:
    struct Hud {
        engine::Ref<engine::Text> timerText;
        engine::Ref<engine::Entity> hurryText;
        engine::Ref<engine::Text> collectibleText;
        engine::Ref<engine::Entity> keyScreen;
        engine::Ref<GameplayHud> hud;
        engine::Ref<Speedometer> speedometer;
        engine::Ref<MiniMap> miniMap;
    };
    // The cabin's buttons down the right edge, each with its key and gamepad button: the drive-wheel mode
    // (M, Y) with its three indicators (front, rear, all), the rear view (V, right shoulder), the siren
    // (L, X) and the horn (H, B, sounding while held); and the rear-view mirror planes, one per vehicle,
    // each showing its vehicle's rear camera.
    struct Cabin {
        engine::Ref<engine::Entity> panel;
        std::vector<engine::Ref<engine::Entity>> driveModeIndicators;
        std::vector<engine::Ref<engine::Entity>> rearViewPlanes;
        engine::Ref<engine::Entity> horn;
    };
    struct OnFoot {
        engine::Ref<engine::Entity> canvas;
        engine::Ref<engine::Entity> getInButton;
    };

    // The pause button calls `buttons`; the controls card's button closes it through `keyHints`. The map
    // draws each world's track from `content`.
    static Hud build(engine::Scene& scene, const LevelContent& content, GamePlayButtonHandler& buttons,
                     GameplayKeyDisabler& keyHints);
    // The buttons run `controller`'s operations; the horn's sound is on the returned horn entity.
    // They go on the driving controls' `canvas`, so that they show while driving only.
    static Cabin buildCabin(engine::Entity& canvas, engine::SceneScript& controller, int vehicles);
    // Inactive, as start-up shows it only for a level that starts on foot.
    static OnFoot buildOnFoot(engine::Scene& scene);
};

}  // namespace game
