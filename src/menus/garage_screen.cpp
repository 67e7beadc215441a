/*
 * Builds the garage interface straight from entities, images, texts and buttons, with its own
 * colours and small helpers. build creates the canvas, then each section function adds its part,
 * binds its buttons by operation name to the garage or the camera views, and stores in a shared
 * Parts what must be reached later. ButtonMaker gives each button its click sound, while the
 * section functions list the main screen's buttons in screenButtons and leave the dialogs' out.
 * The dialogs and the black cover are built inactive and are reached through the returned Parts.
 */
#include "menus/garage_screen.h"

#include "menus/carselection.h"
#include "menus/garage_camera_movement.h"
#include "menus/garage_click_sound.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"

namespace game {

namespace {

using engine::Color;
using engine::Entity;
using engine::RectPlacement;
using engine::TextAlignment;

constexpr Color kPanel{0.07f, 0.06f, 0.05f, 0.82f};
constexpr Color kAccent{0.95f, 0.55f, 0.1f, 1};
constexpr Color kAccentEdge{0.72f, 0.38f, 0.05f, 1};
constexpr Color kReward{0.27f, 0.62f, 0.3f, 1};
constexpr Color kRewardEdge{0.17f, 0.42f, 0.2f, 1};
constexpr Color kPlain{0.24f, 0.22f, 0.2f, 1};
constexpr Color kPlainEdge{0.16f, 0.15f, 0.13f, 1};
constexpr Color kDanger{0.78f, 0.2f, 0.16f, 1};
constexpr Color kGold{1, 0.8f, 0.2f, 1};
constexpr Color kText{0.96f, 0.94f, 0.9f, 1};
constexpr Color kDimText{0.72f, 0.68f, 0.62f, 1};
constexpr Color kDarkText{0.1f, 0.07f, 0.04f, 1};
// Height left free above the top bar.
constexpr float kBandHeight = 110;

// The three colours of a button: its surface, the strip along its bottom and its caption.
struct Look {
    Color face, edge, text;
};
constexpr Look kPrimary{kAccent, kAccentEdge, kDarkText};
constexpr Look kRewardLook{kReward, kRewardEdge, kText};
constexpr Look kPlainLook{kPlain, kPlainEdge, kText};

// The base of the other helpers: creates a named child in the parent's scene and gives it its
// rectangle. The reference it returns is what further components and children are added to.
Entity& element(Entity& parent, const std::string& name, const RectPlacement& placement) {
    Entity& e = parent.scene().createEntity(name, &parent.transform());
    e.addComponent<engine::RectLayout>(placement);
    return e;
}

// Pictures take no pointer hits unless catches is set, so a decoration lying over a button does
// not swallow its presses. Surfaces that should stop the pointer add their Image directly instead.
engine::Image& image(Entity& parent, const std::string& name, const RectPlacement& placement, Color color, bool catches = false) {
    auto& picture = element(parent, name, placement).addComponent<engine::Image>(color);
    picture.raycastTarget = catches;
    return picture;
}

// Texts never take pointer hits either, since a caption stretched over its button would otherwise
// stand between the pointer and the button.
engine::Text& label(Entity& parent, const std::string& name, const RectPlacement& placement, const std::string& text,
                    float size, Color color = kText, TextAlignment alignment = TextAlignment::MiddleCenter) {
    auto& t = element(parent, name, placement).addComponent<engine::Text>(text, size, color);
    t.alignment = alignment;
    t.raycastTarget = false;
    return t;
}

// A flat button with a darker bottom edge; every press also clicks.
struct ButtonMaker {
    GarageClickSound& click;

    // Makes only the surface, the key and the click, and leaves caption and edge to the caller.
    // The select button needs this, because its children must come in a certain order. The click
    // is bound here, ahead of the action that the caller adds.
    engine::Button& make(Entity& parent, const std::string& name, const RectPlacement& placement, const Look& look,
                         const std::string& key) {
        Entity& e = element(parent, name, placement);
        e.addComponent<engine::Image>(look.face);
        auto& b = e.addComponent<engine::Button>(key);
        b.onClick.add(&click, "ButtonClick");
        return b;
    }
    void edge(engine::Button& b, const Look& look) {
        image(b.entity(), "Edge", {{0, 0}, {1, 0}, {0, 0}, {0, 8}, {0.5f, 0}}, look.edge);
    }
    // The usual button: caption first, edge second, so the caption is child 0. The action is still
    // missing and has to be added to the returned button.
    engine::Button& captioned(Entity& parent, const std::string& name, const RectPlacement& placement, const std::string& caption,
                              float size, const Look& look, const std::string& key) {
        engine::Button& b = make(parent, name, placement, look, key);
        label(b.entity(), "Label", RectPlacement::stretched(), caption, size, look.text);
        edge(b, look);
        return b;
    }
};

// Gives back two entities: the root, which is returned and switches the whole dialog on and off,
// and the panel, through panelOut, to which the caller adds texts and buttons.
Entity& dialog(Entity& canvas, const std::string& name, const std::string& title, Color band, Entity*& panelOut) {
    Entity& root = element(canvas, name, RectPlacement::stretched());
    root.addComponent<engine::Image>(Color{0, 0, 0, 0.62f});  // dims the garage and keeps the pointer off it
    Entity& panel = element(root, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {1080, 560}});
    panel.addComponent<engine::Image>(Color{0.08f, 0.07f, 0.06f, 0.96f});
    // The title band takes the top 120 of the panel's 560, so contents anchored to the panel's top
    // have to start lower than that.
    engine::Image& strip = image(panel, "Band", {{0, 1}, {1, 1}, {0, 0}, {0, 120}, {0.5f, 1}}, band);
    label(strip.entity(), "Title", RectPlacement::stretched(), title, 64);
    // Closed before the caller adds its contents; they go into an inactive dialog and appear when
    // the root is activated.
    root.setActive(false);
    panelOut = &panel;
    return root;
}

// The bar starts 110 under the screen's top and is 120 tall, so it ends at 230.
void topBar(Entity& canvas, ButtonMaker& buttons, Carselection& garage, GarageScreen::Parts& parts) {
    Entity& bar = element(canvas, "TopBar", {{0, 1}, {1, 1}, {0, -kBandHeight}, {0, 120}, {0.5f, 1}});
    bar.addComponent<engine::Image>(kPanel).raycastTarget = false;
    image(bar, "Line", {{0, 0}, {1, 0}, {0, 0}, {0, 4}, {0.5f, 0}}, kAccent);

    engine::Button& back = buttons.captioned(bar, "BackButton", {{0, 0.5f}, {0, 0.5f}, {30, 0}, {230, 88}, {0, 0.5f}}, "\u25C0 Back",
                                             40, kPlainLook, "Escape");
    back.onClick.add(&garage, "BacktoMainClicked");
    parts.screenButtons.push_back(back);
    label(bar, "Title", {{0, 0.5f}, {0, 0.5f}, {300, 0}, {600, 100}, {0, 0.5f}}, "GARAGE", 72, kText, TextAlignment::MiddleLeft);

    // A box for display only, without a Button component. The offset of 370 adds up from the video
    // button's margin of 30, its width of 320 and a gap of 20, so widening that button means
    // moving this box.
    Entity& coins = element(bar, "CoinsButton", {{1, 0.5f}, {1, 0.5f}, {-370, 0}, {360, 88}, {1, 0.5f}});
    coins.addComponent<engine::Image>(Color{0, 0, 0, 0.45f}).raycastTarget = false;
    label(coins, "CoinIcon", {{0, 0.5f}, {0, 0.5f}, {16, 2}, {70, 80}, {0, 0.5f}}, "\u25CF", 64, kGold);
    parts.totalCoins = label(coins, "TotalCoins", {{0, 0}, {1, 1}, {40, 0}, {-110, 0}}, "0", 52, kText, TextAlignment::MiddleRight);
    parts.coinsButton = coins;

    engine::Button& video = buttons.captioned(bar, "WatchVideoButton", {{1, 0.5f}, {1, 0.5f}, {-30, 0}, {320, 88}, {1, 0.5f}},
                                              "\u25B6 +500", 44, kRewardLook, "V");
    video.onClick.add(&garage, "ShowRewardedVideoAd");
    parts.screenButtons.push_back(video);
}

// Both arrows stand 40 from their own side of the screen and 40 above the middle; each pivot lies
// on the side it is anchored to, so the offsets differ only in sign.
void browsing(Entity& canvas, ButtonMaker& buttons, Carselection& garage, GarageScreen::Parts& parts) {
    engine::Button& prev = buttons.captioned(canvas, "PrevButton", {{0, 0.5f}, {0, 0.5f}, {40, 40}, {130, 220}, {0, 0.5f}}, "\u25C0",
                                             90, kPlainLook, "Left");
    prev.onClick.add(&garage, "PrevVehicle");
    engine::Button& next = buttons.captioned(canvas, "NextButton", {{1, 0.5f}, {1, 0.5f}, {-40, 40}, {130, 220}, {1, 0.5f}}, "\u25B6",
                                             90, kPlainLook, "Right");
    next.onClick.add(&garage, "NextVehicle");
    parts.screenButtons.push_back(prev);
    parts.screenButtons.push_back(next);
}

// Lays out the card with empty texts; the name, the details and the bars' amounts are set later
// through the references kept in parts.
void vehicleCard(Entity& canvas, GarageScreen::Parts& parts) {
    Entity& card = element(canvas, "VehicleCard", {{0, 0}, {0, 0}, {40, 40}, {780, 300}, {0, 0}});
    card.addComponent<engine::Image>(kPanel).raycastTarget = false;
    image(card, "Accent", {{0, 0}, {0, 1}, {0, 0}, {10, 0}, {0, 0.5f}}, kAccent);
    parts.vehicleName = label(card, "Name", {{0, 1}, {1, 1}, {40, -18}, {-60, 80}, {0, 1}}, "", 60, kText, TextAlignment::MiddleLeft);
    parts.vehicleDetails =
        label(card, "Details", {{0, 1}, {1, 1}, {40, -96}, {-60, 44}, {0, 1}}, "", 30, kDimText, TextAlignment::MiddleLeft);
    // Height of the first rating row above the card's bottom edge. Each row is 42 lower, which
    // gives 118, 76 and 34; a fourth would fall to -8, outside the card.
    float y = 118;
    for (const std::string& rating : GarageScreen::ratingNames()) {
        // The rating's name is both the caption and the stem of the child names, as in
        // "SpeedLabel", "SpeedTrack" and "SpeedBar".
        label(card, rating + "Label", {{0, 0}, {0, 0}, {40, y}, {180, 40}, {0, 0.5f}}, rating, 30, kDimText, TextAlignment::MiddleLeft);
        image(card, rating + "Track", {{0, 0}, {0, 0}, {230, y}, {500, 18}, {0, 0.5f}}, Color{1, 1, 1, 0.12f});
        // Lies on exactly the same rectangle as the track, and is filled from the side: an amount
        // of 0.5 covers 250 of the 500 units.
        auto& fill = image(card, rating + "Bar", {{0, 0}, {0, 0}, {230, y}, {500, 18}, {0, 0.5f}}, kAccent);
        fill.fillMethod = engine::FillMethod::Horizontal;
        // The bars carry no mark of which rating they show; their position in this list, the same
        // as in ratingNames, is the only link.
        parts.ratingBars.push_back(fill);
        y -= 42;
    }

    Entity& badge = element(card, "VehicleLockIcon", {{1, 1}, {1, 1}, {-24, -26}, {200, 60}, {1, 1}});
    badge.addComponent<engine::Image>(kDanger).raycastTarget = false;
    label(badge, "Label", RectPlacement::stretched(), "LOCKED", 36, kText);
    // Holds the badge's root, so its words disappear together with the red box.
    parts.lockIcon = badge;
}

void selectArea(Entity& canvas, ButtonMaker& buttons, Carselection& garage, GarageCameraMovement& views, GarageScreen::Parts& parts) {
    // Made with make and not with captioned, which would put a caption at child 0, the place of
    // the price mark.
    engine::Button& select = buttons.make(canvas, "SelectBtn", {{1, 0}, {1, 0}, {-40, 40}, {560, 150}, {1, 0}}, kPrimary, "Return");
    select.onClick.add(&garage, "SelectBtnClick");
    // Child 0 shows only with a price, child 1 carries the price or "Select".
    label(select.entity(), "PriceIcon", {{0, 0.5f}, {0, 0.5f}, {40, 4}, {90, 110}, {0, 0.5f}}, "\u25CF", 70, kDarkText);
    label(select.entity(), "Label", RectPlacement::stretched(), "Select", 64, kDarkText);
    // Added after both labels so that their indices stay 0 and 1.
    buttons.edge(select, kPrimary);
    parts.selectButton = select.entity();
    parts.screenButtons.push_back(select);

    // Stands above the select button, which reaches from 40 to 190; starting at 214 leaves a gap
    // of 24. Of the width of 560 the two buttons take 120 each, so 320 remain for the caption
    // between them.
    Entity& viewBar = element(canvas, "ViewControls", {{1, 0}, {1, 0}, {-40, 214}, {560, 80}, {1, 0}});
    viewBar.addComponent<engine::Image>(kPanel).raycastTarget = false;
    label(viewBar, "Label", RectPlacement::stretched(), "VIEW", 36, kDimText);
    engine::Button& previous = buttons.captioned(viewBar, "ViewPrevButton", {{0, 0.5f}, {0, 0.5f}, {0, 0}, {120, 80}, {0, 0.5f}},
                                                 "\u25C0", 44, kPlainLook, "X");
    // The view buttons act on the camera movement, not on the garage as the other screen buttons
    // do.
    previous.onClick.add(&views, "ChangeCameraPositiontoPreviousVehicle");
    engine::Button& next = buttons.captioned(viewBar, "ViewNextButton", {{1, 0.5f}, {1, 0.5f}, {0, 0}, {120, 80}, {1, 0.5f}},
                                             "\u25B6", 44, kPlainLook, "C");
    next.onClick.add(&views, "ChangeCameraPositiontoNextVehicle");
    parts.screenButtons.push_back(previous);
    parts.screenButtons.push_back(next);

    label(canvas, "KeyHints", {{0.5f, 0}, {0.5f, 0}, {-40, 12}, {900, 40}, {0.5f, 0}},
          "\u2190 \u2192 browse   Enter select   X C view   V video   Esc back", 26, kDimText);
}

// The question is empty here because it depends on the vehicle; only the note under it is fixed.
void purchaseDialog(Entity& canvas, ButtonMaker& buttons, Carselection& garage, GarageScreen::Parts& parts) {
    Entity* panel = nullptr;
    Entity& root = dialog(canvas, "AreYouSureDialog", "Buy vehicle", kAccent, panel);
    parts.question = label(*panel, "Question", {{0, 1}, {1, 1}, {0, -190}, {-80, 90}, {0.5f, 1}}, "", 46);
    label(*panel, "Note", {{0, 1}, {1, 1}, {0, -280}, {-80, 60}, {0.5f, 1}}, "The coins are taken from your balance.", 32, kDimText);
    // The two buttons meet around the panel's middle: this one has its right edge at -30 and
    // Cancel its left edge at 30, so 60 lie between them. Each is 380 wide, so they reach 410 to
    // either side, inside the panel's 540.
    buttons.captioned(*panel, "YesButton", {{0.5f, 0}, {0.5f, 0}, {-30, 50}, {380, 120}, {1, 0}}, "Buy", 52, kPrimary, "Return")
        .onClick.add(&garage, "YesClick");
    buttons.captioned(*panel, "NoButton", {{0.5f, 0}, {0.5f, 0}, {30, 50}, {380, 120}, {0, 0}}, "Cancel", 52, kPlainLook, "Escape")
        .onClick.add(&garage, "NoClick");
    parts.areYouSureDialog = root;
}

// Has the same build as the purchase dialog, with the red band. The shortfall text is left empty,
// as the sum depends on vehicle and balance.
void notEnoughDialog(Entity& canvas, ButtonMaker& buttons, Carselection& garage, GarageScreen::Parts& parts) {
    Entity* panel = nullptr;
    Entity& root = dialog(canvas, "NotEnoughCoinsDialog", "Not enough coins", kDanger, panel);
    parts.shortfall = label(*panel, "Shortfall", {{0, 1}, {1, 1}, {0, -190}, {-80, 90}, {0.5f, 1}}, "", 40);
    label(*panel, "Hint", {{0, 1}, {1, 1}, {0, -280}, {-80, 60}, {0.5f, 1}}, "Win levels, or watch a video for 500 coins.", 32,
          kDimText);
    engine::Button& video = buttons.captioned(*panel, "VideoButton", {{0.5f, 0}, {0.5f, 0}, {-30, 50}, {420, 120}, {1, 0}},
                                              "\u25B6 Watch video", 46, kRewardLook, "V");
    // A single press triggers both operations on the garage: OkClick, the same as the OK button,
    // and then the request for the video.
    video.onClick.add(&garage, "OkClick");
    video.onClick.add(&garage, "ShowRewardedVideoAd");
    buttons.captioned(*panel, "OkButton", {{0.5f, 0}, {0.5f, 0}, {30, 50}, {380, 120}, {0, 0}}, "OK", 52, kPlainLook, "Return")
        .onClick.add(&garage, "OkClick");
    parts.notEnoughCoinsDialog = root;
}

}  // namespace

// Created once, on the first call, and kept for the rest of the program, so the returned reference
// stays valid.
const std::vector<std::string>& GarageScreen::ratingNames() {
    static const std::vector<std::string> names{"Speed", "Power", "Grip"};
    return names;
}

// The sections run in a fixed order that also sets the order of screenButtons: back, video,
// previous, next, select, then the two view buttons. Code that goes by position in that list
// depends on it.
GarageScreen::Parts GarageScreen::build(engine::Scene& scene, Carselection& garage, GarageCameraMovement& views,
                                        GarageClickSound& click) {
    Parts parts;
    Entity& canvas = scene.createEntity("Canvas");
    canvas.addComponent<engine::Canvas>();
    parts.canvas = canvas;
    ButtonMaker buttons{click};
    topBar(canvas, buttons, garage, parts);
    browsing(canvas, buttons, garage, parts);
    vehicleCard(canvas, parts);
    selectArea(canvas, buttons, garage, views, parts);
    purchaseDialog(canvas, buttons, garage, parts);
    notEnoughDialog(canvas, buttons, garage, parts);
    // Created last, after the dialogs, and stretched over the whole canvas. It stays inactive
    // until it is switched on through parts.blackOut.
    Entity& cover = element(canvas, "BlackOut", RectPlacement::stretched());
    cover.addComponent<engine::Image>(Color::black());
    cover.setActive(false);
    parts.blackOut = cover;
    return parts;
}

}  // namespace game
