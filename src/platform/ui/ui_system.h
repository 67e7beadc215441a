#pragma once
// The game's 2D interface at run time. The app creates one and provides it to the engine
// (engine.services().provide(ui)), feeds it the screen size, pointer events and key presses, and calls
// beginFrame() before every engine.step(). It lays the canvases out in screen pixels, keeps their draw
// order, finds what the pointer is over, and clicks, flips and slides widgets for the pointer, the keys
// and the automation driver.
//
// Screen points are pixels from the top left corner, y down.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/json_codec.h"
#include "platform/engine/ref.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/nav_direction.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_node.h"
#include "platform/ui/vec2.h"

namespace engine {

class Button;
class Canvas;
class Engine;
class Entity;
class FocusScope;

class UiSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    Vec2 screenSize() const { return screen_; }
    // Throws an EngineError unless both sides are positive.
    void setScreenSize(Vec2 size);
    // The band at the top of the screen, in screen pixels, that the ads keep for a banner: every canvas
    // but a full-screen one lays its elements out below it. At most half the screen is given up to it.
    void setSafeAreaTop(float pixels);
    // A strip along the bottom of the screen that the canvases keep clear of, for an overlay drawn there
    // (the frame-rate readout): its height in pixels for a screen size. Empty: the canvases fill the screen.
    using BottomBand = std::function<float(Vec2 screen)>;
    void keepBottomClear(BottomBand band) { bottomBand_ = std::move(band); }
    // The part of the screen where canvases lay their elements out: below the top band, above the bottom one.
    Rect safeArea() const;

    // Empties the immediate-mode GUI; call it before every engine.step().
    void beginFrame() { gui_.beginFrame(); }
    ImmediateGui& gui() { return gui_; }
    const ImmediateGui& gui() const { return gui_; }

    // Every entity active in the hierarchy under a root canvas, in draw order: canvases by sortOrder
    // (equal ones in scene order), and within a canvas each entity before its children, children in order.
    std::vector<UiNode> drawList() const;
    // Where `entity` lands on screen, active or not; nothing when it is under no canvas.
    std::optional<Rect> screenRect(const Entity& entity) const;

    // The topmost entity under `point` that catches the pointer: an Image or Text with raycastTarget, or
    // any button, toggle or slider. nullptr when there is none.
    Entity* raycast(Vec2 point) const;
    // The selectable that the pointer operates at `point`: the one hit, or the nearest one above it (a
    // button's label clicks its button). nullptr when the hit is not part of one, which blocks the pointer.
    Selectable* selectableAt(Vec2 point) const;

    // A click is a down and an up on the same interactable button or toggle; a slider follows the pointer
    // from the down until the up.
    void pointerMove(Vec2 point);
    void pointerDown(Vec2 point);
    void pointerUp(Vec2 point);
    // Where the pointer was last seen, for widgets that follow a drag.
    Vec2 pointerPosition() const { return pointer_; }
    // Counts every move of the pointer and every press: it has been used since a count read earlier when
    // the two differ.
    std::uint64_t pointerUses() const { return pointerUses_; }
    Selectable* hovered() const { return hovered_.get(); }
    Selectable* pressed() const { return pressed_.get(); }
    SelectionState stateOf(const Selectable& selectable) const;

    // The automation driver's clicks go straight to the widget, wherever the pointer could reach it: they
    // act on the button or toggle at `entity` (or the nearest above it, as the pointer would), if it is
    // active in the hierarchy and interactable. Each returns whether it acted.
    bool click(Entity& entity);
    // Clicks the first active, interactable button in draw order with a handler named `handler`
    // ("GameController.RestartBtnClicked"), and when `arg` is given, bound with that argument (a single
    // value, or the whole argument list).
    bool clickHandler(std::string_view handler, const std::optional<json>& arg = std::nullopt);
    // Sets the toggle as a click would; change handlers run only if the state changes.
    bool setToggle(Entity& entity, bool on);
    bool setSlider(Entity& entity, float value);

    // The topmost active, interactable button whose key is `key` or an action `key` stands for, or nullptr;
    // while a focus scope is shown, only among its buttons and what is drawn over it.
    Button* buttonForKey(std::string_view key) const;
    // What a key does to the interface: "Return", "KeypadEnter" and "Space" confirm the focus when there
    // is one; otherwise a key clicks the button bound to it, and failing that the arrow keys ("Up",
    // "Down", "Left", "Right") move the focus. Returns whether anything answered.
    bool pressKey(std::string_view key);

    // The keyboard and gamepad focus: a selectable of the topmost active FocusScope (see focus_scope.h),
    // or nullptr when no scope is shown. A focus that went inactive or non-interactable moves on by itself.
    Selectable* focused() const;
    bool hasFocusScope() const { return topScope() != nullptr; }
    // Focuses `selectable` if it belongs to the topmost scope; returns whether it did.
    bool setFocus(Selectable* selectable);
    // Moves the focus to the nearest selectable that way; a focused slider steps its value left and right.
    bool navigate(NavDirection direction);
    // Clicks the focused button or flips the focused toggle.
    bool confirm();

private:
    struct FocusCandidate {
        Selectable* selectable;
        Rect rect;
    };
    FocusScope* topScope() const;
    std::vector<FocusCandidate> focusCandidates(const FocusScope& scope) const;

    std::vector<Canvas*> rootCanvases() const;
    Rect areaOf(const Canvas& canvas) const;
    void collect(Entity& entity, const Canvas& canvas, const Rect& area, const Rect& parent, std::vector<UiNode>& out) const;
    void dragSlider(Vec2 point);

    Engine& engine_;
    Vec2 screen_{1920, 1080};
    float safeAreaTop_ = 0;
    BottomBand bottomBand_;
    ImmediateGui gui_;
    Vec2 pointer_;
    std::uint64_t pointerUses_ = 0;
    Ref<Selectable> hovered_;
    Ref<Selectable> pressed_;
};

}  // namespace engine
