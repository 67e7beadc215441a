/*
 * Builds the level selection scene in code: the backdrop, an entity with the two scripts that run
 * the scene, and a canvas of panels whose buttons and toggles call those scripts by operation
 * name. Each panel builder returns its root entity, which the screens manager keeps, while the
 * level manager reaches its entries through the grid entity it is given. The stored preferences
 * are read during the build to choose the world, the title and the vehicle card that starts on.
 */
#include "menus/level_select/level_selection_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "frame/pref_keys.h"
#include "frame/vehicle_ownership.h"
#include "menus/kit/backdrop.h"
#include "menus/kit/free_drive_lock.h"
#include "menus/kit/menu_kit.h"
#include "menus/kit/slide_in.h"
#include "menus/level_select/level_manager.h"
#include "menus/level_select/selection_screens_manager.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/icons.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "platform/vehicle/vehicle_catalog.h"
#include "sound/sound_and_music_objects.h"

namespace game {

namespace {

using engine::Entity;
using engine::RectPlacement;
using menu::ButtonDef;
using menu::ButtonStyle;
namespace icons = engine::icons;
namespace style = menu::style;

constexpr int kLevels = 10;
constexpr int kColumns = 5;
constexpr const char* kWorldNames[] = {"Open country", "Dirt track", "Mountain"};

RectPlacement centred(float x, float y, float width, float height) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {width, height}}; }
// Anchors and pivot all sit at the bottom centre, so the row's lower edge stays 60 above the
// panel's bottom edge.
RectPlacement alongBottom(float width) { return {{0.5f, 0}, {0.5f, 0}, {0, 60}, {width, style::kButtonHeight}, {0.5f, 0}}; }

using ToggleGroup = std::vector<engine::Ref<engine::Toggle>>;

// The one that is on wears the accent colour.
void paint(const ToggleGroup& group) {
    for (const auto& toggle : group)
        if (toggle) toggle->entity().requireComponent<engine::Image>().color = toggle->isOn() ? style::kAccent : style::kPlain;
}

// Only one toggle of a group is on, as a radio group: turning one on turns the others off quietly.
void radioGroup(const std::vector<engine::Toggle*>& toggles) {
    // The listeners outlive this call, so they share ownership of the group instead of referring
    // to a local vector.
    auto group = std::make_shared<ToggleGroup>(toggles.begin(), toggles.end());
    for (engine::Toggle* toggle : toggles) {
        // The colour set by paint shows the choice instead.
        toggle->drawCheckMark = false;
        engine::Ref<engine::Toggle> self(toggle);
        toggle->onValueChanged.addListener([group, self](bool on) {
            // A press on the chosen one keeps it chosen: a radio group always has one on.
            if (!on) self->setIsOnWithoutNotify(true);
            // The quiet setter matters here: a notifying one would run the other toggle's listener
            // with `on` false, and that listener would turn the toggle straight back on.
            for (auto& other : *group)
                if (other && other != self) other->setIsOnWithoutNotify(false);
            paint(*group);
        });
    }
    // Colours the initial choice, as no change has been reported yet.
    paint(*group);
}

// Its children, in the order the level grid reads them: the number, the caption and the lock marker.
engine::Toggle& levelEntry(Entity& grid, int level, LevelManager& levels) {
    // Rows run downwards from the grid's top left corner: level 7 gives row 1 and column 2, so it
    // sits at x 500, y -250 and is shown as 8.
    const int row = level / kColumns, column = level % kColumns;
    Entity& entry = menu::element(grid, "Level" + std::to_string(level + 1),
                                  {{0, 1}, {0, 1}, {column * 250.0f, -row * 250.0f}, {220, 220}, {0, 1}});
    entry.addComponent<engine::Image>(style::kPlain);
    // The first level starts on, matching the 0 that LevelManager stores as the selection when it
    // starts.
    auto& toggle = entry.addComponent<engine::Toggle>(level == 0);
    // The string has to match the operation name in LevelManager::describe. A press on the chosen
    // entry also reports a change and stores the same index again.
    toggle.onValueChanged.add(&levels, "selectLevel", engine::json::array({level}));
    menu::label(entry, "Number", {{0, 0}, {1, 1}, {0, 20}, {0, -40}}, std::to_string(level + 1), 96, style::kText);
    menu::label(entry, "Caption", {{0, 0}, {1, 0}, {0, 16}, {0, 44}, {0.5f, 0}}, "Level", 32, style::kDimText);
    // Must stay the third child, where LevelManager looks for it. The cover is opaque and fills
    // the entry, so number and caption show only once it is switched off.
    Entity& lock = menu::element(entry, "Lock", RectPlacement::stretched());
    // The cover takes no presses itself; whether a closed entry answers is decided by its toggle's
    // interactable flag.
    lock.addComponent<engine::Image>(engine::Color{0.1f, 0.09f, 0.08f, 1}).raycastTarget = false;
    menu::label(lock, "Icon", {{0, 0}, {1, 1}, {0, 20}, {0, -40}}, icons::kLock, 80, style::kDimText);
    menu::label(lock, "Caption", {{0, 0}, {1, 0}, {0, 16}, {0, 44}, {0.5f, 0}}, "Locked", 32, style::kDimText);
    return toggle;
}

struct Panels {
    Entity& levels;
    Entity& mode;
    Entity& vehicles;
    Entity& notice;
};

Entity& buildLevelPanel(Entity& screen, SelectionScreensManager& screens, LevelManager& levels, int levelSet) {
    // The range check keeps a stray stored value from indexing past the three names. The panel is
    // still built for such a set, with a placeholder in its title.
    const std::string world = levelSet >= 0 && levelSet < 3 ? kWorldNames[levelSet] : "Unknown world";
    Entity& box = menu::panel(screen, "LevelSelectionPanel", centred(0, 0, 1460, 900), "Choose a level: " + world, icons::kFlag);
    // Five columns at a pitch of 250, less the 30 gap after the last, give a width of 1220; two
    // rows give 250 + 220 = 470.
    Entity& grid = menu::element(box, "Levels", {{0.5f, 1}, {0.5f, 1}, {0, -160}, {kColumns * 250.0f - 30, 470}, {0.5f, 1}});
    // LevelManager takes the direct children of this entity as its levels when it starts, so
    // nothing but level entries belongs under it.
    levels.levelsParent = grid;
    std::vector<engine::Toggle*> entries;
    for (int level = 0; level < kLevels; ++level) entries.push_back(&levelEntry(grid, level, levels));
    radioGroup(entries);
    auto buttons = menu::buttonRow(
        box, alongBottom(1300),
        {{"BackButton", "Menu", icons::kHome, ButtonStyle::Plain, &screens, "backToMainMenu", engine::json::array({"MainMenu"}), "Escape"},
         {"GameModeButton", "Mode", icons::kMap, ButtonStyle::Plain, &screens, "showGameModePanel"},
         {"VehicleButton", "Vehicle", icons::kCar, ButtonStyle::Plain, &screens, "showCarSelectionPanel"},
         {"PlayButton", "Drive", icons::kPlay, ButtonStyle::Primary, &screens, "startGamePlay", engine::json::array({"GamePlay"})}},
        30);
    // The focus starts on level 1, the one entry that is open even when the unlocked index is 0.
    box.addComponent<engine::FocusScope>().firstSelected = entries.front();
    return box;
}

Entity& buildModePanel(Entity& screen, SelectionScreensManager& screens) {
    // Tall enough for the title band, the two lines about the modes and the column of buttons below them.
    Entity& box = menu::panel(screen, "GameModePanel", centred(0, 0, 1200, 860), "Game mode", icons::kMap);
    // The number of levels comes from FreeDriveLock's constant, so the text follows a change
    // there.
    menu::label(box, "Info", {{0, 1}, {1, 1}, {0, -170}, {-120, 140}, {0.5f, 1}},
                "Free drive: this world, no clock, after " + std::to_string(FreeDriveLock::levelToUnlockForFreeMode) +
                    " open-country levels.",
                32, style::kText);
    // The height allows for three buttons and two gaps of 24; another button or a different
    // spacing in the last argument needs a new height here.
    auto buttons = menu::buttonColumn(
        box, {{0.5f, 0}, {0.5f, 0}, {0, 60}, {700, 3 * style::kButtonHeight + 2 * 24}, {0.5f, 0}},
        {{"LevelsButton", "Levels", icons::kFlag, ButtonStyle::Primary, &screens, "showLevelSelectionPanel"},
         {"FreeModeButton", "Free drive", icons::kMap, ButtonStyle::Plain, &screens, "freeMode", engine::json::array({"GamePlay"})},
         {"BackButton", "Back", icons::kBack, ButtonStyle::Plain, &screens, "showLevelSelectionPanel", engine::json::array(), "Escape"}},
        24);
    box.addComponent<engine::FocusScope>().firstSelected = buttons.front();
    // The box already has its place at this point, which SlideIn records as the resting place to
    // slide to.
    box.addComponent<SlideIn>();
    return box;
}

// Its children, in the order the vehicle panel reads them: the icon, the name and the lock marker with
// the price, which the panel hides once the vehicle is owned.
engine::Toggle& vehicleCard(Entity& box, int vehicle, const engine::VehicleDesign& design, bool on, SelectionScreensManager& screens) {
    // Cards are 260 wide at a pitch of 280: card 2 starts at 60 + 560 = 620. The 1500 wide panel
    // has room for five, the last ending at 1440.
    Entity& card = menu::element(box, "Car" + std::to_string(vehicle), {{0, 1}, {0, 1}, {60 + vehicle * 280.0f, -170}, {260, 300}, {0, 1}});
    card.addComponent<engine::Image>(style::kPlain);
    // The starting state is passed in before the operation is bound, so building the card that is
    // on does not select a vehicle.
    auto& toggle = card.addComponent<engine::Toggle>(on);
    toggle.onValueChanged.add(&screens, "carSelection", engine::json::array({vehicle}));
    menu::label(card, "Icon", {{0, 1}, {1, 1}, {0, -20}, {0, 150}, {0.5f, 1}}, icons::kCar, 110, style::kText);
    menu::label(card, "Name", {{0, 0}, {1, 0}, {0, 20}, {-20, 110}, {0.5f, 0}}, design.name, 34, style::kText);
    Entity& lock = menu::element(card, "Lock", RectPlacement::stretched());
    lock.addComponent<engine::Image>(engine::Color{0.1f, 0.09f, 0.08f, 1}).raycastTarget = false;
    menu::label(lock, "Icon", {{0, 1}, {1, 1}, {0, -20}, {0, 120}, {0.5f, 1}}, icons::kLock, 80, style::kDimText);
    // The name is repeated because the opaque cover hides the one on the card itself.
    menu::label(lock, "Name", {{0, 0}, {1, 0}, {0, 100}, {-20, 70}, {0.5f, 0}}, design.name, 30, style::kDimText);
    menu::label(lock, "Price", {{0, 0}, {1, 0}, {0, 20}, {-20, 70}, {0.5f, 0}},
                std::string(icons::kCoins) + " " + std::to_string(design.price), 36, style::kGold);
    // Cards and prices are appended together, so the same index in both lists means the same
    // vehicle. This holds only while cards are built in catalogue order from 0.
    screens.carButtonsArray.push_back(card);
    screens.vehiclePrices.push_back(design.price);
    return toggle;
}

Entity& buildVehiclePanel(engine::Engine& engine, Entity& screen, SelectionScreensManager& screens) {
    Entity& box = menu::panel(screen, "CarSelectionPanel", centred(0, 0, 1500, 760), "Vehicle", icons::kCar);
    const auto& catalog = engine.services().get<engine::VehicleCatalog>();
    const auto& prefs = engine.services().get<engine::PrefsStore>();
    // The card on is the vehicle the level will bring: the stored one once it is owned.
    const VehicleOwnership owned = VehicleOwnership::of(prefs, catalog);
    const int stored = PrefKeys::SelectedVehicle.get(prefs);
    // With vehicle 3 stored but only 0 and 1 owned, the card for vehicle 1 starts on.
    const int chosen = owned.owns(stored) ? stored : owned.lastOwned();
    std::vector<engine::Toggle*> toggles;
    for (int i = 0; i < owned.count(); ++i) toggles.push_back(&vehicleCard(box, i, catalog.design(i), i == chosen, screens));
    radioGroup(toggles);
    auto buttons = menu::buttonRow(
        box, alongBottom(1000),
        {{"BackButton", "Back", icons::kBack, ButtonStyle::Plain, &screens, "showLevelSelectionPanel", engine::json::array(), "Escape"},
         {"GarageButton", "Garage", icons::kWrench, ButtonStyle::Primary, &screens, "openGarage"}},
        30);
    // Index 1 is the garage button, so reordering the row above moves the first focus.
    box.addComponent<engine::FocusScope>().firstSelected = buttons[1];
    box.addComponent<SlideIn>();
    return box;
}

Entity& buildNotice(Entity& canvas, SelectionScreensManager& screens) {
    // Placed directly under the canvas, beside the panels' common parent, so that it does not
    // depend on which panel is active.
    Entity& notice = canvas.scene().createEntity("NoticeScreen", &canvas.transform());
    menu::dialog(notice, "Free drive is locked", FreeDriveLock::whatOpensIt(),
                 {{"OkButton", "OK", icons::kCheck, ButtonStyle::Primary, &screens, "NoticeOkButton", engine::json::array(), "Escape"}});
    notice.setActive(false);
    return notice;
}

}  // namespace

void buildLevelSelectionScene(engine::Engine& engine, engine::Scene& scene, const MenuSceneParts& parts) {
    // LevelManager reads the same stored value for its keys, so the world and title shown here
    // belong to the set whose locks the grid displays.
    const int levelSet = PrefKeys::EnvironmentType.get(engine.services().get<engine::PrefsStore>());
    const bool world = buildBackdrop(engine, scene, parts, levelSet);

    // Both scripts are created before the panels, because buttons and toggles are bound to them as
    // they are built.
    Entity& scripts = scene.createEntity("LevelSelection");
    auto& levels = scripts.addComponent<LevelManager>();
    auto& screens = scripts.addComponent<SelectionScreensManager>();
    screens.levelManager = levels;

    Entity& canvas = menu::canvas(scene);
    // With a world behind the menu this is a near-black veil at 45 percent opacity; without one it
    // is an opaque plain colour.
    menu::image(canvas, "Background", RectPlacement::stretched(), world ? engine::Color{0.02f, 0.02f, 0.02f, 0.45f} : engine::Color{0.1f, 0.085f, 0.07f, 1});
    Entity& screen = menu::element(canvas, "Panels", RectPlacement::stretched());
    screens.levelSelectionPanel = buildLevelPanel(screen, screens, levels, levelSet);
    screens.gameModePanel = buildModePanel(screen, screens);
    // Building this panel also fills the screens manager's card and price lists, so it must run
    // just once per manager.
    screens.carSelectionPanel = buildVehiclePanel(engine, screen, screens);
    screens.noticeScreen = buildNotice(canvas, screens);
    placeSoundAndMusicController(scene);
}

}  // namespace game
