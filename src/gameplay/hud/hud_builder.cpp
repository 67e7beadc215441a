#include "gameplay/hud/hud_builder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/control_bindings.h"
#include "gameplay/hud/horn_handler.h"
#include "gameplay/hud/ui_kit.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"

namespace game {

namespace {

using engine::Color;
using engine::Entity;
using engine::RectPlacement;
using engine::Vec2;
namespace colors = ui::colors;

// Below the top banner, which covers the top 96 reference pixels.
constexpr float kTop = -120;

// A placement from the top left (side 0) or top right (side 1) corner.
RectPlacement topCorner(float side, Vec2 at, Vec2 size) { return {{side, 1}, {side, 1}, at, size, {side, 1}}; }

// A HUD panel with an accent stripe down its left side and a small caption over its value.
Entity& readout(Entity& canvas, const char* name, Vec2 at, Vec2 size, const char* caption) {
    Entity& panel = ui::element(canvas, name, topCorner(0, at, size));
    panel.addComponent<engine::Image>(colors::kHudPanel);
    ui::image(panel, "Stripe", {{0, 0}, {0, 1}, {0, 0}, {8, 0}, {0, 0.5f}}, colors::kAccent).raycastTarget = false;
    ui::label(panel, "Caption", {{0, 1}, {1, 1}, {10, -8}, {-20, 30}, {0.5f, 1}}, caption, 24, colors::kDimText);
    return panel;
}

engine::Button& pauseButton(Entity& canvas, GamePlayButtonHandler& buttons) {
    Entity& e = ui::element(canvas, "PauseButton", topCorner(0, {40, kTop}, {110, 110}));
    e.addComponent<engine::Image>(colors::kHudPanel);
    auto& button = e.addComponent<engine::Button>("Escape");
    button.onClick.add(&buttons, "PauseBtnClicked");
    for (float x : {-16.0f, 16.0f})
        ui::image(e, "Bar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {18, 54}}, colors::kText).raycastTarget = false;
    return button;
}

// A square dot with a dark rim, so that it reads against the track and the other dots.
engine::Ref<engine::RectLayout> mapDot(Entity& face, const char* name, float size, Color color) {
    engine::Image& rim = ui::image(face, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size + 6, size + 6}},
                                   Color{0.05f, 0.05f, 0.04f, 0.9f});
    rim.raycastTarget = false;
    ui::image(rim.entity(), "Fill", RectPlacement::stretched(3), color).raycastTarget = false;
    return rim.entity().requireComponent<engine::RectLayout>();
}

// A world's track as a dotted line on the map's face, one dot every few metres along it.
Entity& trackLayer(Entity& face, const WorldRecipe& world, float faceSize) {
    Entity& layer = ui::element(face, "Track", RectPlacement::stretched());
    layer.setActive(false);
    if (!world.track) return layer;
    std::vector<WorldRecipe::Point> points = world.track->points;
    if (world.track->closed) points.push_back(points.front());
    const float metresPerDot = world.size / 60;
    const float scale = faceSize / world.size;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const WorldRecipe::Point a = points[i], b = points[i + 1];
        const float length = std::hypot(b.x - a.x, b.z - a.z);
        const int dots = std::max(1, static_cast<int>(length / metresPerDot));
        for (int d = 0; d < dots; ++d) {
            const float t = static_cast<float>(d) / static_cast<float>(dots);
            const Vec2 at{(a.x + (b.x - a.x) * t) * scale, (a.z + (b.z - a.z) * t) * scale};
            ui::image(layer, "Dot", {{0.5f, 0.5f}, {0.5f, 0.5f}, at, {7, 7}}, Color{0.62f, 0.5f, 0.33f, 0.9f})
                .raycastTarget = false;
        }
    }
    return layer;
}

MiniMap& miniMap(Entity& canvas, const LevelContent& content) {
    constexpr float kFace = 300;
    Entity& frame = ui::element(canvas, "Map", topCorner(1, {-40, kTop}, {kFace + 20, kFace + 20}));
    frame.addComponent<engine::Image>(Color{0.85f, 0.8f, 0.7f, 0.35f});
    Entity& face = ui::image(frame, "Face", RectPlacement::stretched(10), Color{0.14f, 0.19f, 0.12f, 0.85f}).entity();
    Entity& north =
        ui::image(frame, "North", {{0.5f, 1}, {0.5f, 1}, {0, 0}, {44, 36}, {0.5f, 1}}, Color{0.2f, 0.18f, 0.15f, 1})
            .entity();
    ui::label(north, "Label", RectPlacement::stretched(), "N", 26, colors::kText);
    auto& map = frame.addComponent<MiniMap>();
    map.mapSize = kFace;
    for (const LevelContent::LevelSet& set : content.sets) {
        map.worldSizes.push_back(set.world.size);
        map.worldLayers.push_back(trackLayer(face, set.world, kFace));
    }
    map.courseLayer = ui::element(face, "Course", RectPlacement::stretched());
    map.targetDot = mapDot(face, "Target", 24, colors::kAccent);
    map.playerDot = mapDot(face, "Player", 20, colors::kText);
    map.headingDot = mapDot(face, "Heading", 8, colors::kText);
    for (int w = 0; w < 4; ++w) map.headingWings.push_back(mapDot(face, "HeadingWing", 7, colors::kText));
    // The next target's kind and distance on a strip along the map's foot.
    Entity& strip = ui::image(frame, "Target", {{0, 0}, {1, 0}, {0, 10}, {-20, 46}, {0.5f, 0}}, colors::kHudPanel).entity();
    strip.requireComponent<engine::Image>().raycastTarget = false;
    map.targetStrip = strip;
    map.targetLabel = ui::label(strip, "Label", RectPlacement::stretched(), "", 32, colors::kAccent);
    return map;
}

Speedometer& speedometer(Entity& canvas) {
    Entity& panel = ui::element(canvas, "Speedometer", {{0.5f, 0}, {0.5f, 0}, {0, 36}, {420, 170}, {0.5f, 0}});
    panel.addComponent<engine::Image>(colors::kHudPanel);
    auto& meter = canvas.addComponent<Speedometer>();
    meter.panel = panel;
    meter.speedText = ui::label(panel, "Speed", {{0, 0}, {0, 1}, {20, 36}, {240, -46}, {0, 0}}, "0", 100, colors::kText,
                                engine::TextAlignment::MiddleRight);
    ui::label(panel, "Unit", {{0, 0}, {0, 0}, {20, 12}, {240, 34}, {0, 0}}, "km/h", 28, colors::kDimText,
              engine::TextAlignment::MiddleRight);
    Entity& gear =
        ui::image(panel, "Gear", {{1, 0.5f}, {1, 0.5f}, {-28, 0}, {100, 116}, {1, 0.5f}}, colors::kAccent).entity();
    ui::image(gear, "Inside", RectPlacement::stretched(5), Color{0.08f, 0.07f, 0.06f, 1}).raycastTarget = false;
    ui::label(gear, "Caption", {{0, 1}, {1, 1}, {0, -10}, {0, 24}, {0.5f, 1}}, "GEAR", 20, colors::kDimText);
    meter.gearText =
        ui::label(gear, "GearText", {{0, 0}, {1, 0}, {0, 10}, {0, 74}, {0.5f, 0}}, "N", 62, colors::kAccent);
    return meter;
}

Entity& hurry(Entity& canvas) {
    Entity& e = ui::element(canvas, "HurryText", {{0.5f, 1}, {0.5f, 1}, {0, kTop - 10}, {620, 100}, {0.5f, 1}});
    e.addComponent<engine::Image>(Color{0.8f, 0.22f, 0.18f, 0.92f});
    ui::label(e, "Label", RectPlacement::stretched(), "HURRY UP!", 62, colors::kText);
    e.setActive(false);
    return e;
}

// The key bound to `action`, as the player reads it.
std::string bound(Entity& on, std::string_view action) { return ControlBindings::keyHintIn(on.engine(), action); }

// Below the row of the pause button, the clock and the map, so that it hides none of them.
Entity& controlsCard(Entity& canvas, GameplayKeyDisabler& keyHints) {
    Entity& card =
        ui::element(canvas, "ControlsCard", {{0.5f, 1}, {0.5f, 1}, {0, kTop - 130}, {1000, 250}, {0.5f, 1}});
    card.addComponent<engine::Image>(colors::kPanel);
    ui::image(card, "Stripe", {{0, 1}, {1, 1}, {0, 0}, {0, 8}, {0.5f, 1}}, colors::kAccent).raycastTarget = false;
    ui::label(card, "Title", {{0, 1}, {1, 1}, {0, -18}, {0, 40}, {0.5f, 1}}, "CONTROLS", 32, colors::kAccent);
    const std::string driving = bound(card, "Throttle") + " accelerate    " + bound(card, "Brake") +
                                " brake and reverse    " + bound(card, "SteerLeft") + " " + bound(card, "SteerRight") + " steer";
    ui::label(card, "Driving", {{0, 1}, {1, 1}, {0, -66}, {-40, 44}, {0.5f, 1}}, driving, 34);
    const std::string keys = bound(card, "Handbrake") + " handbrake    " + bound(card, "RightTheCar") +
                             " back on the wheels    " + bound(card, "LookBack") + " look back    Esc pause";
    ui::label(card, "Keys", {{0, 1}, {1, 1}, {0, -114}, {-20, 40}, {0.5f, 1}}, keys, 27, colors::kDimText);
    ui::button(card, "GotIt", {{0.5f, 0}, {0.5f, 0}, {0, 18}, {240, 70}, {0.5f, 0}}, "Got it",
               ui::ButtonWeight::Primary, keyHints, "DisbletheKeyScreen", "Return");
    card.setActive(false);
    return card;
}

// The name of the key bound to `action` in the top left corner of a button, as wide as the name needs;
// dark on a button in the accent colour.
void keyHint(Entity& on, std::string_view action, bool onAccent = false) {
    const std::string key = bound(on, action);
    const float width = std::max(44.0f, 16.0f * static_cast<float>(key.size()) + 14);
    Entity& hint = ui::image(on, "Key", {{0, 1}, {0, 1}, {6, -6}, {width, 40}, {0, 1}},
                             onAccent ? colors::kHudPanel : colors::kAccent).entity();
    hint.requireComponent<engine::Image>().raycastTarget = false;
    ui::label(hint, "Label", RectPlacement::stretched(), key, 28, onAccent ? colors::kText : colors::kDarkText);
}

// The gamepad button that stands for the same key (see the input translator's pad map), beside the key's
// hint: a face button in its usual colour, a shoulder in grey.
// The pad input bound to `action` beside its key hint, a face button in its colour.
void padHint(Entity& on, std::string_view action) {
    const std::string pad = ControlBindings::padHintIn(on.engine(), action);
    const Color colour = pad == "A"   ? Color{0.25f, 0.62f, 0.3f, 1}
                         : pad == "B" ? Color{0.8f, 0.24f, 0.2f, 1}
                         : pad == "X" ? Color{0.22f, 0.45f, 0.85f, 1}
                         : pad == "Y" ? Color{0.9f, 0.75f, 0.15f, 1}
                                      : Color{0.78f, 0.78f, 0.76f, 1};
    const float width = std::max(44.0f, 15.0f * static_cast<float>(pad.size()) + 14);
    Entity& hint = ui::image(on, "Pad", {{0, 1}, {0, 1}, {54, -6}, {width, 40}, {0, 1}}, colors::kHudPanel).entity();
    hint.requireComponent<engine::Image>().raycastTarget = false;
    ui::label(hint, "Label", RectPlacement::stretched(), pad, 26, colour);
}

// Where the cabin button in `column` (0 the rightmost) and `row` (0 the top) of the grid sits.
RectPlacement cabinCell(int column, int row) {
    return {{1, 1}, {1, 1}, {-210.0f * static_cast<float>(column), -112.0f * static_cast<float>(row)}, {200, 104}, {1, 1}};
}

// A cabin button's look: its caption along the bottom, under the hints.
engine::Button& captionBelow(engine::Button& button) {
    RectPlacement& below = button.entity().transform().find("Label")->entity().requireComponent<engine::RectLayout>();
    below = {{0, 0}, {1, 0}, {0, 8}, {0, 52}, {0.5f, 0}};
    return button;
}

// A cabin button in its cell of the grid, clicked by the inputs bound to `action`: its key and pad input as
// hints along the top, its caption below.
engine::Button& cabinButton(Entity& panel, const char* name, RectPlacement at, const char* caption, const char* action,
                            engine::SceneScript& handler, const char* op) {
    engine::Button& button = ui::button(panel, name, at, caption, ui::ButtonWeight::Plain, handler, op, action);
    keyHint(button.entity(), action);
    padHint(button.entity(), action);
    return captionBelow(button);
}

}  // namespace

HudBuilder::Cabin HudBuilder::buildCabin(Entity& canvas, engine::SceneScript& controller, int vehicles) {
    Cabin cabin;
    // Two by two below the map, clear of the pedals at the bottom right.
    Entity& column = ui::element(canvas, "Buttons", {{1, 1}, {1, 1}, {-40, kTop - 350}, {410, 216}, {1, 1}});
    cabin.panel = column;
    Entity& mode =
        cabinButton(column, "DriveMode", cabinCell(0, 0), "", "DriveMode", controller, "WheelDriveWrapper").entity();
    const char* modes[] = {"FWD", "RWD", "AWD"};
    for (int m = 0; m < 3; ++m) {
        // A row of lights under the hints, each with its caption over it.
        const RectPlacement at{{0, 0}, {0, 0}, {16 + 60.0f * static_cast<float>(m), 12}, {48, 26}, {0, 0}};
        ui::label(mode, std::string(modes[m]) + "Caption",
                  {{0, 0}, {0, 0}, at.anchoredPosition + Vec2{-6, 26}, {60, 26}, {0, 0}}, modes[m], 20,
                  colors::kDimText);
        Entity& dot = ui::image(mode, modes[m], at, Color{0.2f, 0.2f, 0.2f, 1}).entity();
        Entity& lit = ui::image(dot, "Lit", RectPlacement::stretched(4), colors::kAccent).entity();
        lit.setActive(m == 0);  // levels start in front-wheel drive
        cabin.driveModeIndicators.push_back(lit);
    }
    cabinButton(column, "RearView", cabinCell(1, 0), "Mirror", "RearView", controller, "ToggleRearCamera");
    cabinButton(column, "Siren", cabinCell(0, 1), "Siren", "Siren", controller, "sirenLightbuttonPressed");
    // The horn sounds while its button or its key is held.
    Entity& horn = ui::element(column, "Horn", cabinCell(1, 1));
    auto& handler = horn.addComponent<HornHandler>();
    handler.key = "Horn";
    handler.button = captionBelow(ui::holdButton(horn, "Button", RectPlacement::stretched(), "Horn", ui::ButtonWeight::Plain));
    keyHint(handler.button->entity(), "Horn");
    padHint(handler.button->entity(), "Horn");
    cabin.horn = horn;
    // The mirror at the top in the middle, where a cab's mirror hangs, below the hurry warning's place.
    for (int v = 0; v < vehicles; ++v) {
        Entity& frame = ui::image(canvas, "RearViewPlane" + std::to_string(v),
                                  {{0.5f, 1}, {0.5f, 1}, {0, kTop - 100}, {400, 200}, {0.5f, 1}},
                                  Color{0.08f, 0.08f, 0.08f, 1}).entity();
        auto& view = ui::image(frame, "View", RectPlacement::stretched(6), Color{1, 1, 1, 1});
        view.sprite = "RearView" + std::to_string(v);
        view.raycastTarget = false;
        frame.setActive(false);
        cabin.rearViewPlanes.push_back(frame);
    }
    return cabin;
}

HudBuilder::Hud HudBuilder::build(engine::Scene& scene, const LevelContent& content, GamePlayButtonHandler& buttons,
                                  GameplayKeyDisabler& keyHints) {
    Entity& canvas = scene.createEntity("HUD");
    canvas.addComponent<engine::Canvas>(0);
    Hud hud;
    auto& keeper = canvas.addComponent<GameplayHud>();
    keeper.pauseButton = pauseButton(canvas, buttons);
    keeper.buttons = buttons;

    Entity& timer = readout(canvas, "TimerPanel", {170, kTop}, {300, 110}, "TIME");
    hud.timerText = ui::label(timer, "TimerText", {{0, 0}, {1, 0}, {10, 6}, {-20, 76}, {0.5f, 0}}, "", 64);
    keeper.timerPanel = timer;
    Entity& counter = readout(canvas, "CounterPanel", {170, kTop - 125}, {300, 100}, "PICKUPS");
    hud.collectibleText =
        ui::label(counter, "CollectibleText", {{0, 0}, {1, 0}, {10, 4}, {-20, 66}, {0.5f, 0}}, "", 52);
    keeper.counterPanel = counter;
    keeper.counterText = hud.collectibleText;
    // Shown by the level as it comes, so that neither flashes up empty in the first frame.
    timer.setActive(false);
    counter.setActive(false);

    hud.hurryText = hurry(canvas);
    hud.miniMap = miniMap(canvas, content);
    hud.speedometer = speedometer(canvas);
    hud.keyScreen = controlsCard(canvas, keyHints);
    hud.hud = keeper;
    return hud;
}

HudBuilder::OnFoot HudBuilder::buildOnFoot(engine::Scene& scene) {
    Entity& canvas = scene.createEntity("OnFootControls");
    canvas.addComponent<engine::Canvas>(5);
    Entity& hint = ui::element(canvas, "Hint", {{0, 0}, {0, 0}, {40, 40}, {620, 90}, {0, 0}});
    hint.addComponent<engine::Image>(colors::kHudPanel);
    const std::string walk = bound(hint, "Throttle") + " " + bound(hint, "Brake") + " walk    " +
                             bound(hint, "SteerLeft") + " " + bound(hint, "SteerRight") + " turn";
    ui::label(hint, "Label", RectPlacement::stretched(), walk, 40);
    // The scene binds its click (and E) to getting in; the course's get-in volume shows and hides it.
    Entity& getIn = ui::element(canvas, "GetInButton", {{1, 0}, {1, 0}, {-60, 60}, {340, 120}, {1, 0}});
    getIn.addComponent<engine::Image>(colors::kAccent);
    ui::label(getIn, "Label", RectPlacement::stretched(), "Get in", 52, colors::kDarkText);
    keyHint(getIn, "GetIn", true);
    padHint(getIn, "GetIn");
    getIn.setActive(false);
    canvas.setActive(false);
    return {canvas, getIn};
}

}  // namespace game
