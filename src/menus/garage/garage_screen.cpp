/*
 * Builds the garage interface in one pass and hands back references to the pieces that change
 * later. build makes the canvas and the screen, and the helpers below hang their elements on it,
 * storing what must be reached afterwards in a shared Parts. Screen buttons go through Buttons,
 * which binds the click sound and lists them; the dialogs' buttons come from the menu kit and get
 * their click by hand. Names tie the code together: operations are bound as strings and children
 * are found by path, so a rename on one side needs the same rename on the other.
 */
#include "menus/garage/garage_screen.h"

#include "menus/garage/carselection.h"
#include "menus/garage/garage_camera_movement.h"
#include "menus/garage/garage_click_sound.h"
#include "menus/kit/menu_kit.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/icons.h"
#include "platform/ui/rect_layout.h"

namespace game {

namespace {

using engine::Color;
using engine::Entity;
using engine::RectPlacement;
using engine::TextAlignment;
using menu::ButtonDef;
using menu::ButtonStyle;
namespace style = menu::style;
namespace icons = engine::icons;

constexpr float kBannerBand = 110;  // kept clear at the top for the banner ad
constexpr Color kReward{0.24f, 0.6f, 0.28f, 1};
constexpr Color kRewardEdge{0.14f, 0.4f, 0.17f, 1};

// Packs one button's look, key and action for the kit. The empty json array is the operation's
// argument list, so the handler is called without arguments. The compiler does not check op
// against the handler's operations.
ButtonDef buttonOf(std::string name, std::string caption, const char* icon, ButtonStyle look, engine::SceneScript* handler,
               std::string op, std::string key) {
    return {std::move(name), std::move(caption), icon, look, handler, std::move(op), engine::json::array(), std::move(key)};
}

// Every press also clicks.
struct Buttons {
    // Both members are references: the click sound belongs to build's caller and parts is build's
    // local, so a Buttons must not be kept beyond the build call that made it.
    GarageClickSound& click;
    GarageScreen::Parts& parts;

    // Lets the kit make the button, then adds the click as a further listener and sets the caption
    // size. It counts on the kit naming the caption child "Label" and giving it a Text.
    engine::Button& add(Entity& parent, const RectPlacement& placement, const ButtonDef& wanted,
                        float captionSize = style::kCaptionSize) {
        engine::Button& b = menu::button(parent, placement, wanted);
        b.onClick.add(&click, "ButtonClick");
        b.entity().transform().find("Label")->entity().requireComponent<engine::Text>().fontSize = captionSize;
        return b;
    }
    // Does the same as add and also records the button in parts.screenButtons. A button of the
    // main screen made through add alone would be absent from that list.
    engine::Button& onScreen(Entity& parent, const RectPlacement& placement, const ButtonDef& wanted,
                             float captionSize = style::kCaptionSize) {
        engine::Button& b = add(parent, placement, wanted, captionSize);
        parts.screenButtons.push_back(b);
        return b;
    }
};

// Hangs the bar below the banner band: its top edge is 110 under the screen's top and it is 124
// tall, so it ends at 234.
void topBar(Entity& screen, Buttons& buttons, Carselection& garage, GarageScreen::Parts& parts) {
    Entity& bar = menu::element(screen, "TopBar", {{0, 1}, {1, 1}, {0, -kBannerBand}, {0, 124}, {0.5f, 1}});
    // The backdrop takes no pointer hits; only the buttons on the bar do.
    bar.addComponent<engine::Image>(Color{0.06f, 0.05f, 0.04f, 0.82f}).raycastTarget = false;
    menu::image(bar, "Line", {{0, 0}, {1, 0}, {0, 0}, {0, 4}, {0.5f, 0}}, style::kAccent);

    buttons.onScreen(bar, {{0, 0.5f}, {0, 0.5f}, {30, 0}, {230, 92}, {0, 0.5f}},
                     buttonOf("BackButton", "Back", icons::kBack, ButtonStyle::Plain, &garage, "BacktoMainClicked", "Escape"), 40);
    menu::label(bar, "Title", {{0, 0.5f}, {0, 0.5f}, {300, 0}, {700, 100}, {0, 0.5f}}, std::string(icons::kCar) + "  GARAGE",
                style::kTitleSize, style::kText, TextAlignment::MiddleLeft);

    // In spite of its name this is a plain box with no Button component. Its offset of 390 from
    // the right is the video button's margin of 30, its width of 340 and a gap of 20; change them
    // together.
    Entity& coins = menu::element(bar, "CoinsButton", {{1, 0.5f}, {1, 0.5f}, {-390, 0}, {360, 92}, {1, 0.5f}});
    coins.addComponent<engine::Image>(Color{0, 0, 0, 0.45f}).raycastTarget = false;
    menu::label(coins, "CoinIcon", {{0, 0.5f}, {0, 0.5f}, {20, 0}, {70, 80}, {0, 0.5f}}, icons::kCoins, 54, style::kGold);
    // The text is 110 narrower than its box of 360, which leaves 250 for the digits and keeps them
    // off the coin mark. "0" stands until the balance is written through parts.totalCoins.
    parts.totalCoins = menu::label(coins, "TotalCoins", {{0, 0}, {1, 1}, {40, 0}, {-110, 0}}, "0", 54, style::kText,
                                   TextAlignment::MiddleRight);
    parts.coinsButton = coins;

    engine::Button& video = buttons.onScreen(bar, {{1, 0.5f}, {1, 0.5f}, {-30, 0}, {340, 92}, {1, 0.5f}},
                                             buttonOf("WatchVideoButton", "+500", icons::kVideo, ButtonStyle::Plain, &garage,
                                                  "ShowRewardedVideoAd", "V"), 44);
    // Coins for a video in the colour of money, apart from the orange of the way on.
    video.entity().requireComponent<engine::Image>().color = kReward;
    video.entity().transform().find("Edge")->entity().requireComponent<engine::Image>().color = kRewardEdge;
}

// The two arrows mirror each other: anchor, pivot and the sign of the x offset change sides, so
// each stands 40 from its own edge. The captions are empty because the icon says it all.
void browsing(Entity& screen, Buttons& buttons, Carselection& garage) {
    buttons.onScreen(screen, {{0, 0.5f}, {0, 0.5f}, {40, 40}, {130, 220}, {0, 0.5f}},
                     buttonOf("PrevButton", "", icons::kBack, ButtonStyle::Plain, &garage, "PrevVehicle", "Left"), 80);
    buttons.onScreen(screen, {{1, 0.5f}, {1, 0.5f}, {-40, 40}, {130, 220}, {1, 0.5f}},
                     buttonOf("NextButton", "", icons::kNext, ButtonStyle::Plain, &garage, "NextVehicle", "Right"), 80);
}

// Name and details start empty and the bars get no amount here; whoever holds Parts fills them for
// the vehicle on show.
void vehicleCard(Entity& screen, GarageScreen::Parts& parts) {
    Entity& card = menu::element(screen, "VehicleCard", {{0, 0}, {0, 0}, {40, 40}, {800, 300}, {0, 0}});
    card.addComponent<engine::Image>(style::kPanel).raycastTarget = false;
    menu::image(card, "Accent", {{0, 0}, {0, 1}, {0, 0}, {10, 0}, {0, 0.5f}}, style::kAccent);
    parts.vehicleName =
        menu::label(card, "Name", {{0, 1}, {1, 1}, {40, -18}, {-60, 80}, {0, 1}}, "", 60, style::kText, TextAlignment::MiddleLeft);
    parts.vehicleDetails =
        menu::label(card, "Details", {{0, 1}, {1, 1}, {40, -96}, {-60, 44}, {0, 1}}, "", 30, style::kDimText, TextAlignment::MiddleLeft);
    // Rows are placed from the card's bottom edge upwards, the first one highest: Speed at 118,
    // Power at 76, Grip at 34. A fourth rating would land at -8, below the card, so the card's
    // layout would have to change with it.
    float y = 118;
    for (const std::string& rating : GarageScreen::ratingNames()) {
        menu::label(card, rating + "Label", {{0, 0}, {0, 0}, {40, y}, {180, 40}, {0, 0.5f}}, rating, 30, style::kDimText,
                    TextAlignment::MiddleLeft);
        menu::image(card, rating + "Track", {{0, 0}, {0, 0}, {230, y}, {520, 18}, {0, 0.5f}}, Color{1, 1, 1, 0.12f});
        // Track and bar share one rectangle, so the dim track shows how long a full bar would be.
        // With horizontal filling an amount of 0.5 covers 260 of the 520 units.
        engine::Image& fill = menu::image(card, rating + "Bar", {{0, 0}, {0, 0}, {230, y}, {520, 18}, {0, 0.5f}}, style::kAccent);
        fill.fillMethod = engine::FillMethod::Horizontal;
        // Pushed in the order of ratingNames, so a bar's index is also the index of its rating.
        parts.ratingBars.push_back(fill);
        y -= 42;
    }

    Entity& badge = menu::element(card, "VehicleLockIcon", {{1, 1}, {1, 1}, {-24, -26}, {220, 60}, {1, 1}});
    badge.addComponent<engine::Image>(style::kDanger).raycastTarget = false;
    menu::label(badge, "Label", RectPlacement::stretched(), std::string(icons::kLock) + "  LOCKED", 34, style::kText);
    // The reference is to the whole badge, so switching off that one entity hides the red box
    // together with its words.
    parts.lockIcon = badge;
}

// The select button is laid out by hand: its first two children are the price mark and the caption.
engine::Button& selectButton(Entity& screen, Buttons& buttons, Carselection& garage, GarageScreen::Parts& parts) {
    // Made without the kit, so it also misses what Buttons does: the click is bound and the button
    // is listed in screenButtons by hand below. It has no key of its own; build makes it the
    // screen's first focus.
    Entity& e = menu::element(screen, "SelectBtn", {{1, 0}, {1, 0}, {-40, 40}, {580, 150}, {1, 0}});
    e.addComponent<engine::Image>(style::kAccent);
    auto& select = e.addComponent<engine::Button>();
    select.onClick.add(&garage, "SelectBtnClick");
    select.onClick.add(&buttons.click, "ButtonClick");
    menu::label(e, "PriceIcon", {{0, 0.5f}, {0, 0.5f}, {50, 4}, {90, 110}, {0, 0.5f}}, icons::kCoins, 64, style::kDarkText);
    menu::label(e, "Label", RectPlacement::stretched(), "Select", 64, style::kDarkText);
    // The edge has to follow the two labels, or it would take index 0 or 1 from them.
    menu::image(e, "Edge", {{0, 0}, {1, 0}, {0, 0}, {0, 10}, {0.5f, 0}}, style::kAccentEdge);
    parts.selectButton = e;
    parts.screenButtons.push_back(select);
    return select;
}

// Sits above the select button with the same right margin and width: that button reaches from 40
// to 190, and this bar starts at 216, a gap of 26. The two end buttons of 130 leave 320 in the
// middle for the caption.
void viewControls(Entity& screen, Buttons& buttons, GarageCameraMovement& views) {
    Entity& bar = menu::element(screen, "ViewControls", {{1, 0}, {1, 0}, {-40, 216}, {580, 84}, {1, 0}});
    bar.addComponent<engine::Image>(style::kPanel).raycastTarget = false;
    menu::label(bar, "Label", RectPlacement::stretched(), std::string(icons::kEye) + "  VIEW", 36, style::kDimText);
    // The forward one first: the focus coming up from the select button lands on it.
    buttons.onScreen(bar, {{1, 0.5f}, {1, 0.5f}, {0, 0}, {130, 84}, {1, 0.5f}},
                     buttonOf("ViewNextButton", "", icons::kNext, ButtonStyle::Plain, &views,
                              "ChangeCameraPositiontoNextVehicle", "C"),
                     40);
    buttons.onScreen(bar, {{0, 0.5f}, {0, 0.5f}, {0, 0}, {130, 84}, {0, 0.5f}},
                     buttonOf("ViewPrevButton", "", icons::kBack, ButtonStyle::Plain, &views,
                              "ChangeCameraPositiontoPreviousVehicle", "X"),
                     40);
}

// The kit keeps a dialog's message in a child called "Message". Fetching its Text here lets the
// wording change after the dialog is built.
engine::Text& messageOf(Entity& panel) { return panel.transform().find("Message")->entity().requireComponent<engine::Text>(); }

// The path is relative to scope, which must already carry a FocusScope and the named button, so
// call this only after the dialog's contents exist.
void focusOn(Entity& scope, const std::string& buttonPath) {
    scope.requireComponent<engine::FocusScope>().firstSelected =
        scope.transform().find(buttonPath)->entity().requireComponent<engine::Button>();
}

// The root hangs on the canvas beside the screen, not inside it, so it can be switched on and off
// by itself. The question stays empty until it is written through parts.question.
void purchaseDialog(Entity& canvas, Buttons& buttons, Carselection& garage, GarageScreen::Parts& parts) {
    Entity& root = canvas.scene().createEntity("AreYouSureDialog", &canvas.transform());
    Entity& panel = menu::dialog(root, "Buy vehicle", "",
                                 {buttonOf("NoButton", "Cancel", icons::kClose, ButtonStyle::Plain, &garage, "NoClick", "Escape"),
                                  buttonOf("YesButton", "Buy", icons::kCoins, ButtonStyle::Primary, &garage, "YesClick", "")});
    parts.question = messageOf(panel);
    // These buttons were made by menu::dialog and never passed through Buttons::add, so the click
    // has to be bound here.
    for (const char* name : {"Panel/NoButton", "Panel/YesButton"})
        root.transform().find(name)->entity().requireComponent<engine::Button>().onClick.add(&buttons.click, "ButtonClick");
    focusOn(root, "Panel/YesButton");
    root.setActive(false);
    parts.areYouSureDialog = root;
}

void notEnoughDialog(Entity& canvas, Buttons& buttons, Carselection& garage, GarageScreen::Parts& parts) {
    Entity& root = canvas.scene().createEntity("NotEnoughCoinsDialog", &canvas.transform());
    Entity& panel = menu::dialog(root, "Not enough coins", "",
                                 {buttonOf("OkButton", "OK", icons::kCheck, ButtonStyle::Plain, &garage, "OkClick", "Escape"),
                                  buttonOf("VideoButton", "Watch video", icons::kVideo, ButtonStyle::Primary, &garage, "OkClick", "V")});
    parts.shortfall = messageOf(panel);
    auto& video = root.transform().find("Panel/VideoButton")->entity().requireComponent<engine::Button>();
    // One press has two effects in the garage: OkClick, bound through the definition above just as
    // for the OK button, and the video request added here.
    video.onClick.add(&garage, "ShowRewardedVideoAd");
    video.onClick.add(&buttons.click, "ButtonClick");
    root.transform().find("Panel/OkButton")->entity().requireComponent<engine::Button>().onClick.add(&buttons.click, "ButtonClick");
    focusOn(root, "Panel/VideoButton");
    root.setActive(false);
    parts.notEnoughCoinsDialog = root;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Its order fixes the order of the rating bars.
const std::vector<std::string>& GarageScreen::ratingNames() {
    static const std::vector<std::string> names{"Speed", "Power", "Grip"};
    return names;
}

// The order matters in two places: the select button must exist before it can be made the first
// focus, and the dialogs and the cover are created after the screen, which makes them later
// children of the canvas. The dialogs and the cover start inactive; the returned Parts is the way
// to reach them.
GarageScreen::Parts GarageScreen::build(engine::Scene& scene, Carselection& garage, GarageCameraMovement& views,
                                        GarageClickSound& click) {
    Parts parts;
    Entity& canvas = menu::canvas(scene);
    parts.canvas = canvas;
    Buttons buttons{click, parts};
    Entity& screen = menu::screen(canvas, "GarageScreen");
    topBar(screen, buttons, garage, parts);
    browsing(screen, buttons, garage);
    vehicleCard(screen, parts);
    engine::Button& select = selectButton(screen, buttons, garage, parts);
    screen.requireComponent<engine::FocusScope>().firstSelected = select;
    viewControls(screen, buttons, views);
    // Along the bottom edge, under the vehicle card and the select button, as wide as the screen.
    menu::label(screen, "KeyHints", {{0, 0}, {1, 0}, {0, 2}, {-80, 36}, {0.5f, 0}},
                "\u2190 \u2192 browse    Enter select    X C view    V video    Esc back", 26, style::kDimText);
    purchaseDialog(canvas, buttons, garage, parts);
    notEnoughDialog(canvas, buttons, garage, parts);
    Entity& cover = menu::element(canvas, "BlackOut", RectPlacement::stretched());
    cover.addComponent<engine::Image>(Color::black());
    cover.setActive(false);
    parts.blackOut = cover;
    return parts;
}

}  // namespace game
