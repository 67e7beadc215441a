/*
 * Creates the entities of the driving controls and stores them in the references of one script,
 * which it returns ready wired. Small helpers make a placed entity, a pad with its glyph and a dot
 * of the wheel, and the build function combines them into three sets. The wheel is drawn from dots
 * alone, and the dots that have to follow its turn are handed to its control in a list.
 */
#include "platform/vehicle/vehicle_controls_builder.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

namespace engine {

namespace {

constexpr int kSortOrder = 5;  // over the game's HUD, under its dialogs
constexpr Color kPad{0, 0, 0, 0.35f};
constexpr float kWheelSize = 380, kRimRadius = 165;
constexpr int kRimDots = 40;

Entity& element(Engine& engine, std::string name, Entity& parent, const RectPlacement& placement) {
    Entity& e = engine.createEntity(std::move(name), &parent.transform());
    e.addComponent<RectLayout>(placement);
    return e;
}

// A placement in the bottom left (side 0) or bottom right (side 1) corner.
RectPlacement corner(float side, Vec2 inset, Vec2 size) {
    // The inset counts inward from either side, so x changes sign on the right: side 1 with inset
    // {60, 60} gives the offset {-60, 60}.
    return {{side, 0}, {side, 0}, {side == 0 ? inset.x : -inset.x, inset.y}, size, {side, 0}};
}

Selectable& padButton(Engine& engine, std::string name, Entity& parent, const RectPlacement& placement,
                      const char* glyph) {
    Entity& e = element(engine, std::move(name), parent, placement);
    e.addComponent<Image>(kPad);
    auto& button = e.addComponent<Button>();
    Entity& label = element(engine, "Label", e, RectPlacement::stretched());
    // The label is stretched over the whole pad, so it must not be a raycast target or it would
    // take the pointer from the button beneath.
    label.addComponent<Text>(glyph, 110, Color{1, 1, 1, 0.9f}).raycastTarget = false;
    return button;
}

// A dot of the wheel's drawing, `radius` from its centre at `degrees` clockwise from the top.
RectLayout& wheelDot(Engine& engine, Entity& wheel, float radius, float degrees, float size, Color color) {
    // Sine goes to x and cosine to y, which makes 0 degrees the top and 90 degrees the right.
    const float a = degrees * std::numbers::pi_v<float> / 180;
    Entity& dot = element(engine, "Dot", wheel,
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {radius * std::sin(a), radius * std::cos(a)}, {size, size}});
    dot.addComponent<Image>(color).raycastTarget = false;
    return dot.requireComponent<RectLayout>();
}

// The rim loop starts at 1 because place 0 belongs to the coloured top dot. Its steps are 360 / 40
// = 9 degrees, about 26 units along a radius of 165, less than the dot size of 34.
SteeringWheelControl& steeringWheel(Engine& engine, Entity& set) {
    Entity& wheel = element(engine, "Wheel", set, corner(0, {50, 40}, {kWheelSize, kWheelSize}));
    wheel.addComponent<Button>();  // what the pointer holds; the wheel is drawn by its dots
    auto& control = wheel.addComponent<SteeringWheelControl>();
    // Dots close enough to overlap read as one rim.
    for (int i = 1; i < kRimDots; ++i)
        control.turning.push_back(
            wheelDot(engine, wheel, kRimRadius, static_cast<float>(i) * 360 / kRimDots, 34, {0.1f, 0.1f, 0.1f, 1}));
    // Three spokes point right, down and left; the top has none, which also helps to show the
    // turn.
    for (float spoke : {90.0f, 180.0f, 270.0f})
        for (float radius : {55.0f, 90.0f, 125.0f})
            control.turning.push_back(wheelDot(engine, wheel, radius, spoke, 28, {0.22f, 0.22f, 0.22f, 1}));
    // The top of the rim in a colour of its own, so that the turn shows.
    control.turning.push_back(wheelDot(engine, wheel, kRimRadius, 0, 46, {0.95f, 0.55f, 0.1f, 0.95f}));
    // The hub sits on the centre, where turning would not move it, so it stays out of the list.
    wheelDot(engine, wheel, 0, 0, 96, {0.14f, 0.14f, 0.14f, 1});
    return control;
}

}  // namespace

VehicleControls& VehicleControlsBuilder::build(Engine& engine, Transform* parent) {
    EntityLifecycle::BuildScope scope(engine.lifecycle());
    Entity& root = engine.createEntity("VehicleControls", parent);
    root.addComponent<Canvas>(kSortOrder);
    auto& controls = root.addComponent<VehicleControls>();

    Entity& arrows = element(engine, "SteerArrows", root, RectPlacement::stretched());
    // The left pad ends at 60 + 230 = 290 and the right one starts at 320, a gap of 30 units.
    controls.left = padButton(engine, "Left", arrows, corner(0, {60, 60}, {230, 230}), "\u25C0");
    controls.right = padButton(engine, "Right", arrows, corner(0, {320, 60}, {230, 230}), "\u25B6");
    Entity& wheelSet = element(engine, "SteeringWheel", root, RectPlacement::stretched());
    controls.wheel = steeringWheel(engine, wheelSet);
    Entity& pedals = element(engine, "Pedals", root, RectPlacement::stretched());
    controls.accelerate = padButton(engine, "Accelerate", pedals, corner(1, {60, 60}, {210, 320}), "\u25B2");
    // Counted from the right edge, the accelerator ends at 60 + 210 = 270, which leaves the same
    // gap of 30 before the brake.
    controls.brake = padButton(engine, "Brake", pedals, corner(1, {300, 60}, {210, 230}), "\u25BC");

    controls.arrowSet = arrows;
    controls.wheelSet = wheelSet;
    controls.pedalSet = pedals;
    return controls;
}

}  // namespace engine
