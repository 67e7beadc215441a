/*
 * Flattens the active entities under the root canvases into one list in screen pixels, and serves
 * pointer events, key lookups and the automation driver from it. The list runs from the bottom of
 * the picture to the top, so hit tests and key lookups walk it backwards. It is rebuilt for each
 * query, so no layout has to be refreshed when the screen or its bands change. A pointer gesture
 * runs through pressed_: the down sets it, moves drag it if it is a slider, and the up clears it
 * and clicks.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace engine {

namespace {

Entity* parentOf(const Entity& entity) {
    Transform* parent = entity.transform().parent();
    return parent ? &parent->entity() : nullptr;
}

// The entity's own rectangle inside its parent's, both in reference pixels; an entity with no layout
// covers its parent.
Rect layoutIn(const Entity& entity, const Rect& parent) {
    const RectLayout* layout = entity.getComponent<RectLayout>();
    return layout ? layout->resolve(parent) : parent;
}

// The entity itself is tried before its ancestors, so its own component wins over one higher up.
template <class T>
T* nearest(Entity& entity) {
    for (Entity* e = &entity; e; e = parentOf(*e))
        if (T* found = e->getComponent<T>()) return found;
    return nullptr;
}

// A selectable catches the pointer even with no Image or Text on its entity, or with their
// raycastTarget off.
bool catchesPointer(const Entity& entity) {
    if (entity.getComponent<Selectable>()) return true;
    const Image* image = entity.getComponent<Image>();
    const Text* text = entity.getComponent<Text>();
    return (image && image->raycastTarget) || (text && text->raycastTarget);
}

// What a click does to a selectable; sliders answer drags, not clicks.
bool activate(Selectable& selectable) {
    if (auto* button = dynamic_cast<Button*>(&selectable)) return button->press();
    if (auto* toggle = dynamic_cast<Toggle*>(&selectable)) return toggle->press();
    return false;
}

// With no arg the name alone decides. Otherwise a handler bound with the list [3] matches both the
// whole list [3] and the single value 3.
bool boundWith(const UiHandler& handler, std::string_view name, const std::optional<json>& arg) {
    if (handler.name() != name) return false;
    return !arg || handler.args == *arg || (handler.args.size() == 1 && handler.args[0] == *arg);
}

}  // namespace

void UiSystem::setScreenSize(Vec2 size) {
    // The comparisons sit inside a negation so that a NaN side, which fails every comparison, is
    // refused too.
    if (!(size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y)))
        throw EngineError("the screen size must be positive, got " + std::to_string(size.x) + "x" + std::to_string(size.y));
    screen_ = size;
}

void UiSystem::setSafeAreaTop(float pixels) { safeAreaTop_ = std::isfinite(pixels) ? std::max(pixels, 0.0f) : 0; }

// On a screen 1080 high with a top band of 100, a bottom band of 60 leaves a height of 920. A
// bottom band of 2000 is cut to 979, which leaves one pixel, and a top band of 700 is cut to 540.
Rect UiSystem::safeArea() const {
    const float top = std::min(safeAreaTop_, screen_.y / 2);
    const float bottom = bottomBand_ ? std::clamp(bottomBand_(screen_), 0.0f, screen_.y - top - 1) : 0;
    return {0, top, screen_.x, screen_.y - top - bottom};
}

Rect UiSystem::areaOf(const Canvas& canvas) const {
    return canvas.fullScreen ? Rect{0, 0, screen_.x, screen_.y} : safeArea();
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : engine_.findObjectsOfType<Canvas>()) {
        Entity* parent = parentOf(canvas->entity());
        // A canvas below another one is drawn as part of the outer one; as a root too, its
        // entities would be listed twice. The search starts at the parent because the canvas would
        // otherwise find itself.
        if (!parent || !nearest<Canvas>(*parent)) roots.push_back(canvas);
    }
    // The sort must be stable: canvases with equal sortOrder keep the order they were found in,
    // and with it which of them the pointer hits first.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

std::vector<UiNode> UiSystem::drawList() const {
    std::vector<UiNode> out;
    for (Canvas* canvas : rootCanvases()) {
        const Rect area = areaOf(*canvas);
        const float scale = canvas->scaleFor({area.width, area.height});
        // The canvas itself covers the screen, so that a dim on it hides everything behind its elements.
        out.push_back({&canvas->entity(), {0, 0, screen_.x, screen_.y}, scale, canvas->sortOrder});
        const Rect content = canvas->rectFor({area.width, area.height});
        for (Transform* child : canvas->transform().children()) collect(child->entity(), *canvas, area, content, out);
    }
    return out;
}

void UiSystem::collect(Entity& entity, const Canvas& canvas, const Rect& area, const Rect& parent,
                       std::vector<UiNode>& out) const {
    // Returning here drops the whole subtree, not just this entity.
    if (!entity.activeInHierarchy()) return;
    Rect rect = layoutIn(entity, parent);
    out.push_back({&entity, canvas.toScreen(rect, area), canvas.scaleFor({area.width, area.height}), canvas.sortOrder});
    // Children get the rectangle in reference pixels, not the screen one stored in the node, since
    // layouts are resolved before scaling.
    for (Transform* child : entity.transform().children()) collect(child->entity(), canvas, area, rect, out);
}

std::optional<Rect> UiSystem::screenRect(const Entity& entity) const {
    // From the entity up to its outermost canvas, then down again laying each one out in its parent.
    std::vector<const Entity*> chain;
    // Each canvas met on the way up replaces the last, so root ends as the outermost. rootDepth is
    // its place in the chain, counted from 1.
    const Canvas* root = nullptr;
    std::size_t rootDepth = 0;
    for (const Entity* e = &entity; e; e = parentOf(*e)) {
        chain.push_back(e);
        if (const Canvas* canvas = e->getComponent<Canvas>()) {
            root = canvas;
            rootDepth = chain.size();
        }
    }
    if (!root) return std::nullopt;
    // The entity is the root canvas itself, which covers the whole screen just as it does in
    // drawList().
    if (rootDepth == 1) return Rect{0, 0, screen_.x, screen_.y};
    const Rect area = areaOf(*root);
    Rect rect = root->rectFor({area.width, area.height});
    // For a button in a panel in a canvas, rootDepth is 3 and i takes the values 1 (panel) and 0
    // (button). The test comes before the decrement, so the unsigned index is never used after
    // wrapping.
    for (std::size_t i = rootDepth - 1; i-- > 0;) rect = layoutIn(*chain[i], rect);
    return root->toScreen(rect, area);
}

Entity* UiSystem::raycast(Vec2 point) const {
    std::vector<UiNode> nodes = drawList();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->rect.contains(point) && catchesPointer(*it->entity)) return it->entity;
    return nullptr;
}

Selectable* UiSystem::selectableAt(Vec2 point) const {
    Entity* hit = raycast(point);
    return hit ? nearest<Selectable>(*hit) : nullptr;
}

void UiSystem::pointerMove(Vec2 point) {
    // A repeated report of the same point does not count as use of the pointer.
    if (point != pointer_) ++pointerUses_;
    pointer_ = point;
    hovered_ = selectableAt(point);
    // setFocus() refuses nullptr, so moving onto empty space leaves the focus where it was.
    setFocus(hovered_.get());  // the pointer and the keys share one focus, so only one button is lit
    dragSlider(point);
}

void UiSystem::pointerDown(Vec2 point) {
    ++pointerUses_;
    pointer_ = point;
    Selectable* target = selectableAt(point);
    hovered_ = target;
    // A disabled selectable can be hovered but never pressed, so releasing over it clicks nothing.
    pressed_ = target && target->isInteractable() ? target : nullptr;
    // A slider jumps to the pointer at once, without waiting for the first move.
    dragSlider(point);
}

void UiSystem::pointerUp(Vec2 point) {
    pointer_ = point;
    Selectable* target = selectableAt(point);
    Selectable* down = pressed_.get();
    hovered_ = target;
    // Cleared before the click, so that whatever the click runs finds no widget held. A release
    // over another widget only cancels the press.
    pressed_ = nullptr;
    if (down && down == target) activate(*down);
}

void UiSystem::dragSlider(Vec2 point) {
    auto* slider = dynamic_cast<Slider*>(pressed_.get());
    // Tested on each drag, so a slider disabled while held stops following the pointer.
    if (!slider || !slider->isInteractable()) return;
    std::optional<Rect> rect = screenRect(slider->entity());
    if (!rect || rect->width <= 0) return;
    // With the slider at x 400 and 200 wide, a pointer at 450 gives 0.25 and one at 700 gives 1.
    slider->setNormalizedValue(std::clamp((point.x - rect->x) / rect->width, 0.0f, 1.0f));
}

// The order matters: a held widget that becomes disabled shows as Disabled, and one that is both
// held and hovered as Pressed. It stays Pressed when the pointer slides off, until the up.
SelectionState UiSystem::stateOf(const Selectable& selectable) const {
    if (!selectable.isInteractable()) return SelectionState::Disabled;
    if (pressed_ == &selectable) return SelectionState::Pressed;
    if (hovered_ == &selectable) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool UiSystem::click(Entity& entity) {
    Selectable* target = nearest<Selectable>(entity);
    return target && activate(*target);
}

bool UiSystem::clickHandler(std::string_view handler, const std::optional<json>& arg) {
    for (const UiNode& node : drawList()) {
        Button* button = node.entity->getComponent<Button>();
        if (!button || !button->isInteractable()) continue;
        // The handler only picks the button; the press is then made on the button as a whole.
        // Returning at once also means the handler list is not read again after the press.
        for (const UiHandler& bound : button->onClick.handlers())
            if (boundWith(bound, handler, arg)) return button->press();
    }
    return false;
}

bool UiSystem::setToggle(Entity& entity, bool on) {
    Toggle* toggle = nearest<Toggle>(entity);
    if (!toggle || !toggle->isInteractable()) return false;
    toggle->setIsOn(on);
    // True even if the toggle was already in that state.
    return true;
}

bool UiSystem::setSlider(Entity& entity, float value) {
    Slider* slider = nearest<Slider>(entity);
    if (!slider || !slider->isInteractable()) return false;
    // The slider clamps and rounds, so a true result does not mean it took exactly this value.
    slider->setValue(value);
    return true;
}

Button* UiSystem::buttonForKey(std::string_view key) const {
    if (key.empty()) return nullptr;
    std::vector<UiNode> nodes = drawList();
    const FocusScope* scope = topScope();
    // A scope's entity is drawn before its children, so walking backwards meets all the buttons
    // inside it before the walk stops at the scope. A button on the scope's own entity is still
    // tried, because the stop comes after the test.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        Button* button = it->entity->getComponent<Button>();
        if (button && engine_.input().actions().stands(key, button->key) && button->isInteractable()) return button;
        // The screen or dialog that has the focus keeps the keys from what lies under it, as it keeps the
        // pointer: the back key on a dialog must not pause the level behind it.
        if (scope && it->entity == &scope->entity()) break;
    }
    return nullptr;
}

}  // namespace engine
