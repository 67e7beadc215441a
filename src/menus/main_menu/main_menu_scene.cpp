/*
 * Builds the whole main menu in code: the backdrop, an entity holding the menu's scripts, and a
 * canvas with three screens, the settings dialog and the controls screen. The scripts come first
 * because the screen builders wire buttons to them, naming the method to call as text. Each part
 * is built in full and then switched off, except the main screen, and the button handler at last
 * receives the entities it switches between. Choice buttons and the rows that mark the current
 * choice meet only through a shared preference key.
 */
#include "menus/main_menu/main_menu_scene.h"

#include <string>
#include <vector>

#include "frame/pref_keys.h"
#include "menus/kit/backdrop.h"
#include "menus/kit/choice_row.h"
#include "menus/kit/dialog_templates.h"
#include "menus/kit/free_drive_lock.h"
#include "menus/kit/menu_kit.h"
#include "menus/kit/mute_audio.h"
#include "menus/kit/slide_in.h"
#include "menus/main_menu/coins_balance.h"
#include "menus/main_menu/controls_screen.h"
#include "menus/main_menu/controls_screen_builder.h"
#include "menus/main_menu/main_menu_back_handler.h"
#include "menus/main_menu/main_menu_button_handler.h"
#include "menus/main_menu/main_menu_rate_us_handler.h"
#include "menus/main_menu/mainmenu_settings_handler.h"
#include "menus/main_menu/settings_restore.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/icons.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/toggle.h"
#include "sound/sound_and_music_objects.h"

namespace game {

namespace {

using engine::Entity;
using engine::RectPlacement;
using menu::ButtonDef;
using menu::ButtonStyle;
namespace icons = engine::icons;
namespace style = menu::style;

// A rectangle placed from the top left corner of its parent.
RectPlacement fromTopLeft(float x, float y, float width, float height) { return {{0, 1}, {0, 1}, {x, -y}, {width, height}, {0, 1}}; }

// The offset runs from the parent's centre, and y is not negated as it is in fromTopLeft: here a
// positive y moves up, there it moves down.
RectPlacement centred(float x, float y, float width, float height) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {width, height}}; }

// The back key (and the pad's B over a menu) presses the back or close button of the screen or dialog
// that has the focus; on the main screen that is the quit button, which asks first.
constexpr const char* kBackKey = "Escape";

// What the screen builders share while the scene is put together. It only holds references, so the
// scene and both scripts have to exist before it is made and outlive its use.
struct Menu {
    engine::Scene& scene;
    MainMenuButtonHandler& handler;
    MainMenuBackHandler& back;
};

// The three parts are stacked by hand: the title fills 90 to 260 from the top, the rule 268 to
// 276, and the subtitle starts at 290. A change to one height means moving the parts below it.
void buildTitle(Entity& parent) {
    menu::label(parent, "Title", fromTopLeft(120, 90, 1100, 170), "MUDTRACK", 150, style::kText, engine::TextAlignment::MiddleLeft);
    menu::image(parent, "TitleRule", fromTopLeft(126, 268, 420, 8), style::kAccent);
    menu::label(parent, "Subtitle", fromTopLeft(124, 290, 1100, 70), "Off-road driving in mud, sand and snow", 40,
                style::kDimText, engine::TextAlignment::MiddleLeft);
}

void buildMainScreen(Menu& m, Entity& screen) {
    // A shade down the left side keeps the buttons readable over any world.
    // Thin steps of shade stand in for a gradient, so that it has no hard edge.
    menu::image(screen, "Shade", {{0, 0}, {0, 1}, {0, 0}, {760, 0}, {0, 0.5f}}, {0.03f, 0.025f, 0.02f, 0.3f});
    // The strips all start at the left edge and grow from 760 to 1060 wide in steps of 20, so they
    // overlap fully up to 760. Beyond that one layer drops away every 20 units until none is left
    // at 1060.
    for (int step = 0; step < 16; ++step)
        menu::image(screen, "Shade", {{0, 0}, {0, 1}, {0, 0}, {760.0f + 20 * static_cast<float>(step), 0}, {0, 0.5f}},
                    {0.03f, 0.025f, 0.02f, 0.035f});
    buildTitle(screen);
    // The height leaves room for six rows of 92 and five gaps of 20, 652 in all, so a button added
    // to the list needs both counts raised. Quit is the one entry that goes to the back handler
    // instead of the button handler.
    auto buttons = menu::buttonColumn(
        screen, fromTopLeft(120, 400, 620, 6 * 92 + 5 * 20),
        {{"PlayButton", "Play", icons::kPlay, ButtonStyle::Primary, &m.handler, "EnableModeSelectionScreen"},
         {"SettingsButton", "Settings", icons::kSettings, ButtonStyle::Plain, &m.handler, "SettingsBtnPressed"},
         {"RateUsButton", "Rate us", icons::kStar, ButtonStyle::Plain, &m.handler, "rateUsButtonPressed"},
         {"MoreGamesButton", "More games", icons::kGlobe, ButtonStyle::Plain, &m.handler, "moreAppsButtonPressed"},
         {"PrivacyButton", "Privacy policy", icons::kShield, ButtonStyle::Plain, &m.handler, "PrivacyPolicy"},
         {"QuitButton", "Quit", icons::kQuit, ButtonStyle::Danger, &m.back, "showBackDialog", engine::json::array(), kBackKey}},
        20);
    // Keys and pad need a starting point, so Play has the focus first.
    screen.requireComponent<engine::FocusScope>().firstSelected = buttons.front();
    Entity& coins = menu::element(screen, "Coins", {{1, 1}, {1, 1}, {-60, -60}, {360, 100}, {1, 1}});
    // The panel is decoration in the top right corner; as no raycast target it does not catch
    // presses.
    coins.addComponent<engine::Image>(engine::Color{0.05f, 0.04f, 0.03f, 0.7f}).raycastTarget = false;
    auto& balance = coins.addComponent<CoinsBalance>();
    balance.balance = menu::label(coins, "Balance", RectPlacement::stretched(10), "", 48, style::kGold);
    menu::label(screen, "KeysHint", {{1, 0}, {1, 0}, {-60, 40}, {1100, 60}, {1, 0}},
                "Arrows or stick: choose    Enter or A: confirm    Esc or B: back", 30, style::kDimText,
                engine::TextAlignment::MiddleRight);
}

// A big button for one way to play, with a line saying what it is.
engine::Button& modeCard(Entity& parent, float x, const ButtonDef& def, const std::string& what) {
    // The x offset counts from the middle of the panel's top edge. With cards 560 wide at -320 and
    // 320, the left one spans -600 to -40 and the right one 40 to 600, which leaves 80 between
    // them inside the 1400 panel.
    engine::Button& card = menu::button(parent, {{0.5f, 1}, {0.5f, 1}, {x, -200}, {560, 380}, {0.5f, 1}}, def);
    // The caption is found by position, as the second child of what menu::button makes. choiceRow
    // and the sound button below rely on the same order, so a change to the children there has to
    // be followed in all three places.
    Entity& caption = card.transform().children()[1]->entity();
    // Assigning through the RectPlacement part replaces only the placement and leaves the rest of
    // the layout component as it was. The caption then hangs from the card's top edge, which keeps
    // the lower part free for the info line.
    static_cast<RectPlacement&>(caption.requireComponent<engine::RectLayout>()) = {{0, 1}, {1, 1}, {0, -150}, {-40, 100}, {0.5f, 1}};
    caption.requireComponent<engine::Text>().fontSize = 60;
    menu::label(card.entity(), "Info", {{0, 0}, {1, 0}, {0, 40}, {-60, 110}, {0.5f, 0}}, what, 32,
                def.style == ButtonStyle::Primary ? style::kDarkText : style::kDimText);
    return card;
}

// Over the card's line while free drive is locked: what opens it.
Entity& freeDriveLockMarker(Entity& card) {
    Entity& lock = menu::element(card, "Lock", {{0, 0}, {1, 0}, {0, 15}, {-30, 115}, {0.5f, 0}});
    // Neither the marker's plate nor its place over the card may swallow a press, so the plate is
    // no raycast target; how the card reacts is left to the card and the handler.
    lock.addComponent<engine::Image>(style::kPlainEdge).raycastTarget = false;
    menu::label(lock, "Icon", {{0, 0}, {0, 1}, {20, 0}, {90, 0}, {0, 0.5f}}, icons::kLock, 56, style::kGold);
    menu::label(lock, "Info", {{0, 0}, {1, 1}, {50, 0}, {-130, -10}}, FreeDriveLock::whatOpensIt(), 28, style::kText);
    return lock;
}

// Each card carries two click listeners, one that picks the mode and one that opens the screen for
// choosing where to drive. Dropping the first would leave the mode unchosen, dropping the second
// would leave the player on this screen.
void buildModeScreen(Menu& m, Entity& screen) {
    Entity& box = menu::panel(screen, "ModePanel", centred(0, 0, 1400, 820), "How do you want to drive?", icons::kRoad);
    box.addComponent<SlideIn>();
    engine::Button& levels = modeCard(box, -320, {"LevelsButton", "Levels", icons::kFlag, ButtonStyle::Primary, &m.handler, "LevelBasedBtnPressed"},
                                      "Beat the clock through ten courses per world");
    levels.onClick.add(&m.handler, "EnableEnvironmentSelection");
    engine::Button& free = modeCard(box, 320, {"FreeDriveButton", "Free drive", icons::kMap, ButtonStyle::Plain, &m.handler, "FreemodeBtnPressed"},
                                    "Roam the whole world, no timer, no goal");
    free.onClick.add(&m.handler, "EnableEnvironmentSelection");
    // The handler gets the card and its lock here, not with the screens at the end of
    // buildMainMenuScene, because both are local to this builder.
    m.handler.FreeDriveButton = free;
    m.handler.FreeDriveLockMarker = freeDriveLockMarker(free.entity());
    menu::button(box, {{0.5f, 0}, {0.5f, 0}, {0, 60}, {420, style::kButtonHeight}, {0.5f, 0}},
                 {"BackButton", "Back", icons::kBack, ButtonStyle::Plain, &m.handler, "EnableMainMenuScreen", engine::json::array(), kBackKey});
    // Levels gets the focus first, as the card that carries no lock.
    screen.requireComponent<engine::FocusScope>().firstSelected = levels;
}

// A labelled row of choices stored under `key`, one button per value.
void choiceRow(Menu& m, Entity& box, float y, const std::string& name, const std::string& caption, const PrefKey<int>& key, const char* op,
               const std::vector<std::pair<std::string, const char*>>& choices) {
    menu::label(box, name + "Label", fromTopLeft(70, y, 330, style::kButtonHeight), caption, 46, style::kDimText,
                engine::TextAlignment::MiddleLeft);
    // A button's place in the list is the number passed to the op, so the order of the choices is
    // part of what gets stored. In the World row, Mountain is the third entry, is named World2 and
    // calls ChooseEnvironmentType(2). Reordering a list would give values already stored another
    // meaning.
    std::vector<ButtonDef> defs;
    for (std::size_t i = 0; i < choices.size(); ++i)
        defs.push_back({name + std::to_string(i), choices[i].first, choices[i].second, ButtonStyle::Plain, &m.handler, op,
                         engine::json::array({static_cast<int>(i)})});
    auto buttons = menu::buttonRow(box, fromTopLeft(400, y, 1030, style::kButtonHeight), defs, 30);
    for (engine::Button* b : buttons) b->transform().children()[1]->entity().requireComponent<engine::Text>().fontSize = 38;
    // The row that marks the current choice sits on an entity of its own and knows the setting
    // only by its key and fallback. Its buttons have to be added in the same order as the values,
    // so that entry 2 stands for a stored 2.
    auto& row = m.scene.createEntity(name + "Choice", &box.transform()).addComponent<ChoiceRow>();
    row.prefKey = key.name;
    row.defaultValue = key.fallback;
    for (engine::Button* b : buttons) row.choices.push_back(b);
    // Called only once the key, the fallback and all buttons are in place.
    row.follow();
}

// The three rows stand 150 apart, at 190, 340 and 490. Each pairs a preference key with the
// handler method for that same setting; mixing up a pair would make the row mark one setting while
// its buttons change another.
void buildEnvironmentScreen(Menu& m, Entity& screen) {
    Entity& box = menu::panel(screen, "EnvironmentPanel", centred(0, 0, 1520, 860), "Where to drive", icons::kMap);
    box.addComponent<SlideIn>();
    choiceRow(m, box, 190, "World", "World", PrefKeys::EnvironmentType, "ChooseEnvironmentType",
              {{"Country", icons::kTree}, {"Dirt track", icons::kRoad}, {"Mountain", icons::kFlag}});
    choiceRow(m, box, 340, "Weather", "Weather", PrefKeys::WeatherType, "ChooseWeatherType",
              {{"Dust", icons::kSun}, {"Rain", icons::kRain}, {"Fog", icons::kCloud}});
    choiceRow(m, box, 490, "Season", "Season", PrefKeys::SelectedSeason, "ChooseSeason", {{"Winter", icons::kSnow}, {"Desert", icons::kSun}});
    // The argument of the second button is the name of the scene to go to, handed to
    // LoadVehicleSelection as text, so it has to stay in step with the name that scene goes by.
    auto buttons = menu::buttonRow(
        box, {{0.5f, 0}, {0.5f, 0}, {0, 60}, {1100, style::kButtonHeight}, {0.5f, 0}},
        {{"BackButton", "Back", icons::kBack, ButtonStyle::Plain, &m.handler, "EnableMainMenuScreen", engine::json::array(), kBackKey},
         {"ContinueButton", "Choose vehicle", icons::kCar, ButtonStyle::Primary, &m.handler, "LoadVehicleSelection",
          engine::json::array({"VehicleSelection"})}});
    // Back from here is one screen back, to the modes.
    buttons[0]->onClick.add(&m.handler, "EnableModeSelectionScreen");
    // The focus starts on the way forward, so confirming at once goes on with the choices as they
    // stand.
    screen.requireComponent<engine::FocusScope>().firstSelected = buttons[1];
}

// The settings script sits on the dialog's root because closing switches off the script's own
// entity; on a child it would hide only that child and leave the dialog open.
void buildSettingsDialog(Menu& m, Entity& root, SettingsRestore& restore) {
    Entity& box = menu::modal(root, "Settings", {1300, 900}, icons::kSettings);
    auto& settings = root.addComponent<MainmenuSettingsHandler>();

    menu::label(box, "QualityLabel", fromTopLeft(70, 170, 330, style::kButtonHeight), "Graphics", 46, style::kDimText,
                engine::TextAlignment::MiddleLeft);
    menu::button(box, fromTopLeft(400, 170, 360, style::kButtonHeight),
                 {"QualityButton", "Change", icons::kDesktop, ButtonStyle::Plain, &settings, "QualitySettingsWrapper"});
    // The order has to match the setting numbers 1, 2 and 3, since the settings handler looks up
    // the marker of a setting at that number less one: Medium is setting 2 and index 1.
    const char* names[] = {"High", "Medium", "Low"};
    for (int i = 0; i < 3; ++i) {
        // The chips start at 800, 950 and 1100, each 140 wide, so 10 is left between them and the
        // last ends at 1240 in a dialog 1300 wide.
        Entity& chip = menu::element(box, std::string("Quality") + names[i], fromTopLeft(800 + i * 150.0f, 185, 140, 80));
        chip.addComponent<engine::Image>(style::kPlainEdge).raycastTarget = false;
        menu::label(chip, "Name", RectPlacement::stretched(), names[i], 32, style::kDimText);
        // The marker fills the whole chip and would hide the name beneath it, so it carries its
        // own copy in dark text. It starts switched off, and the settings handler turns on the one
        // that applies.
        engine::Image& lit = menu::image(chip, "Marker", RectPlacement::stretched(), style::kAccent);
        menu::label(lit.entity(), "Name", RectPlacement::stretched(), names[i], 32, style::kDarkText);
        lit.entity().setActive(false);
        settings.QualitySettingsSprite.push_back(lit.entity());
    }

    menu::label(box, "SoundLabel", fromTopLeft(70, 310, 330, style::kButtonHeight), "Sound", 46, style::kDimText,
                engine::TextAlignment::MiddleLeft);
    auto& mute = root.addComponent<MuteAudio>();
    // The restore script lives on the scripts entity and not in the dialog, which is switched off
    // once built, so it is handed the controls it needs from in here.
    restore.soundToggle = mute;
    engine::Button& sound = menu::button(box, fromTopLeft(400, 310, 430, style::kButtonHeight),
                                         {"SoundButton", "Sound on", icons::kSoundOn, ButtonStyle::Plain, &mute, "ChangeSoundSettings"});
    mute.SoundBtn = sound.entity();
    mute.HighSound = "SoundOn";
    mute.MuteSound = "SoundOff";
    mute.SoundLabel = sound.transform().children()[1]->entity().getComponent<engine::Text>();

    menu::label(box, "SteeringLabel", fromTopLeft(70, 450, 330, style::kButtonHeight), "Steering", 46, style::kDimText,
                engine::TextAlignment::MiddleLeft);
    auto steering = menu::buttonRow(box, fromTopLeft(400, 450, 830, style::kButtonHeight),
                                    {{"ArrowsButton", "Arrows", icons::kKeyboard, ButtonStyle::Plain, &settings, "SelectCarControls",
                                      engine::json::array({0})},
                                     {"WheelButton", "Wheel", icons::kGamepad, ButtonStyle::Plain, &settings, "SelectCarControls",
                                      engine::json::array({1})}},
                                    30);
    // Put together by hand because choiceRow ties its buttons to the main button handler, while
    // these call SelectCarControls on the settings script. The rule is the same: Arrows passes 0,
    // Wheel passes 1, and the buttons are added in that order.
    auto& scheme = m.scene.createEntity("SteeringChoice", &box.transform()).addComponent<ChoiceRow>();
    scheme.prefKey = PrefKeys::CarControls.name;
    scheme.defaultValue = PrefKeys::CarControls.fallback;
    for (engine::Button* b : steering) scheme.choices.push_back(b);
    scheme.follow();

    menu::label(box, "FpsLabel", fromTopLeft(70, 590, 330, style::kButtonHeight), "Frame rate", 46, style::kDimText,
                engine::TextAlignment::MiddleLeft);
    Entity& fps = menu::element(box, "FpsToggle", fromTopLeft(400, 590, style::kButtonHeight, style::kButtonHeight));
    fps.addComponent<engine::Image>(style::kPlain);
    auto& toggle = fps.addComponent<engine::Toggle>();
    // The listener takes the toggle's new state as its bool argument, so none is given here,
    // unlike the steering buttons with their fixed numbers.
    toggle.onValueChanged.add(&settings, "ShowFps");
    restore.fpsToggle = toggle;
    menu::label(box, "FpsHint", fromTopLeft(540, 590, 260, style::kButtonHeight), "In a corner", 36, style::kDimText,
                engine::TextAlignment::MiddleLeft);
    // The best run of each level races along as a see-through car.
    menu::label(box, "GhostLabel", fromTopLeft(820, 590, 260, style::kButtonHeight), "Ghost car", 46, style::kDimText,
                engine::TextAlignment::MiddleLeft);
    // Shares the row at 590 with the frame-rate switch: that toggle starts at 400, its hint runs
    // from 540 to 800, this label from 820 to 1080, and this toggle starts at 1100.
    Entity& ghost = menu::element(box, "GhostToggle", fromTopLeft(1100, 590, style::kButtonHeight, style::kButtonHeight));
    ghost.addComponent<engine::Image>(style::kPlain);
    auto& ghostToggle = ghost.addComponent<engine::Toggle>();
    ghostToggle.onValueChanged.add(&settings, "ShowGhostCar");
    restore.ghostToggle = ghostToggle;

    auto bottom = menu::buttonRow(box, {{0.5f, 0}, {0.5f, 0}, {0, 60}, {1100, style::kButtonHeight}, {0.5f, 0}},
                                  {{"ControlsButton", "Controls", icons::kGamepad, ButtonStyle::Plain, &settings, "OpenControls"},
                                   {"CloseButton", "Done", icons::kCheck, ButtonStyle::Primary, &settings, "CloseSettingsDialogue",
                                    engine::json::array(), kBackKey}});
    root.requireComponent<engine::FocusScope>().firstSelected = bottom[1];
}

}  // namespace

void buildMainMenuScene(engine::Engine& engine, engine::Scene& scene, const MenuSceneParts& parts) {
    // The world behind the menu follows the stored level set, so it is the one last chosen on the
    // environment screen, or the key's fallback.
    const int levelSet = PrefKeys::EnvironmentType.get(engine.services().get<engine::PrefsStore>());
    const bool world = buildBackdrop(engine, scene, parts, levelSet);

    Entity& scripts = scene.createEntity("MainMenu");
    auto& handler = scripts.addComponent<MainMenuButtonHandler>();
    auto& back = scripts.addComponent<MainMenuBackHandler>();
    back.exitDialogTemplate = exitDialogTemplate();
    scripts.addComponent<MainMenuRateUsHandler>().RateUsTemplate = rateUsDialogTemplate();
    auto& restore = scripts.addComponent<SettingsRestore>();

    Entity& canvas = menu::canvas(scene);
    // Without a world there would be nothing behind the screens, so a plain dark image fills the
    // canvas. It is made before the screens.
    if (!world) menu::image(canvas, "Background", RectPlacement::stretched(), {0.1f, 0.085f, 0.07f, 1});
    Menu m{scene, handler, back};

    Entity& main = menu::screen(canvas, "MainMenuScreen");
    buildMainScreen(m, main);
    Entity& mode = menu::screen(canvas, "ModeSelectionScreen");
    buildModeScreen(m, mode);
    mode.setActive(false);
    Entity& environment = menu::screen(canvas, "EnvironmentSelectionScreen");
    buildEnvironmentScreen(m, environment);
    environment.setActive(false);
    Entity& settings = scene.createEntity("SettingDialogueBox", &canvas.transform());
    buildSettingsDialog(m, settings, restore);
    settings.setActive(false);
    Entity& controls = scene.createEntity("ControlsScreen", &canvas.transform());
    buildControlsScreen(controls);
    controls.setActive(false);
    // Can only be set once both entities exist. Left out, the Controls button would do no more
    // than log an error.
    settings.requireComponent<MainmenuSettingsHandler>().controlsScreen = controls;

    handler.MainMenuScreen = main;
    handler.ModeSelectionScreen = mode;
    handler.EnvironmentSelectionScreen = environment;
    handler.SettingDialogueBox = settings;
    // A copy of the boot controller, as a menu scene that can also be played on its own carries one; it
    // removes itself on its first frame.
    placeSoundAndMusicController(scene);
}

}  // namespace game
