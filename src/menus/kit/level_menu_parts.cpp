/*
 * Creates two scripts in the level's scene and hangs the sound button on the pause panel. The
 * sound script comes before its button, which is bound to it by pointer and operation name, and
 * the button comes before the two pictures that are placed inside it.
 */
#include "menus/kit/level_menu_parts.h"

#include <string>

#include "menus/kit/dialog_templates.h"
#include "menus/kit/game_play_rate_us_handler.h"
#include "menus/kit/gp_sound_settings.h"
#include "menus/kit/menu_kit.h"
#include "platform/ui/icons.h"

namespace game {

namespace {

// Searches direct children only. It runs before anything is created, so a pause screen without a
// "Panel" throws and leaves the scene as it was.
engine::Entity& childNamed(engine::Entity& parent, const std::string& name) {
    for (engine::Transform* child : parent.transform().children())
        if (child->entity().name() == name) return child->entity();
    throw engine::EngineError("'" + parent.name() + "' has no child named '" + name + "'");
}

}  // namespace

void placeLevelMenuParts(engine::Scene& scene, engine::Entity& pauseScreen) {
    engine::Entity& pausePanel = childNamed(pauseScreen, "Panel");
    scene.createEntity("RateUs").addComponent<GamePlayRateUsHandler>().RateUsTemplate = rateUsDialogTemplate();

    // The script lives outside the pause screen so that it restores the sound when the level starts,
    // not when the player first pauses.
    auto& sound = scene.createEntity("SoundSettings").addComponent<GPSoundSettings>();
    // Caption and icon stay empty because the two labels below supply the picture;
    // ChangeSoundSettings shows one of them at a time.
    menu::ButtonDef def{"SoundButton", "", nullptr, menu::ButtonStyle::Plain, &sound, "ChangeSoundSettings"};
    engine::Button& button = menu::button(pausePanel, {{1, 1}, {1, 1}, {-20, -20}, {90, 90}, {1, 1}}, def);
    sound.MuteBtnSprite = menu::label(button.entity(), "Muted", engine::RectPlacement::stretched(), engine::icons::kSoundOff, 48).entity();
    sound.LoudBtnSprite = menu::label(button.entity(), "Loud", engine::RectPlacement::stretched(), engine::icons::kSoundOn, 48).entity();
}

}  // namespace game
