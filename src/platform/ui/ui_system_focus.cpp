// The keyboard and gamepad focus of UiSystem.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {

// An entity counts as inside itself, so a selectable on the scope's own entity belongs to the
// scope.
bool isInside(const Entity& entity, const Entity& ancestor) {
    for (const Transform* t = &entity.transform(); t; t = t->parent())
        if (&t->entity() == &ancestor) return true;
    return false;
}

Vec2 unitOf(NavDirection direction) {
    switch (direction) {
        case NavDirection::Up: return {0, -1};  // screen y grows downwards
        case NavDirection::Down: return {0, 1};
        case NavDirection::Left: return {-1, 0};
        case NavDirection::Right: return {1, 0};
    }
    return {};
}

bool isConfirmKey(std::string_view key) { return key == "Return" || key == "KeypadEnter" || key == "Space"; }

std::optional<NavDirection> directionOf(std::string_view key) {
    if (key == "Up") return NavDirection::Up;
    if (key == "Down") return NavDirection::Down;
    if (key == "Left") return NavDirection::Left;
    if (key == "Right") return NavDirection::Right;
    return std::nullopt;
}

// Steps of a slider under the arrow keys: a tenth of its range, or one for whole numbers.
bool stepSlider(Slider& slider, NavDirection direction) {
    // False for up and down lets navigate() move the focus off the slider.
    if (direction != NavDirection::Left && direction != NavDirection::Right) return false;
    // A range of 0 to 5 moves by 0.5 a press.
    float step = slider.wholeNumbers() ? 1 : (slider.maxValue() - slider.minValue()) / 10;
    slider.setValue(slider.value() + (direction == NavDirection::Right ? step : -step));
    // True even at the end of the range, where setValue() clamps the step away, so the focus does
    // not jump off sideways.
    return true;
}

}  // namespace

FocusScope* UiSystem::topScope() const {
    FocusScope* top = nullptr;
    // The last scope in draw order wins, so the loop runs to the end. A scope nested in another is
    // drawn later and takes over from it.
    for (const UiNode& node : drawList())
        if (FocusScope* scope = node.entity->getComponent<FocusScope>()) top = scope;
    return top;
}

// Candidates keep the draw order, which focused() relies on when it falls back to the first.
std::vector<UiSystem::FocusCandidate> UiSystem::focusCandidates(const FocusScope& scope) const {
    std::vector<FocusCandidate> out;
    for (const UiNode& node : drawList()) {
        Selectable* selectable = node.entity->getComponent<Selectable>();
        if (selectable && selectable->isInteractable() && isInside(*node.entity, scope.entity()))
            out.push_back({selectable, node.rect});
    }
    return out;
}

Selectable* UiSystem::focused() const {
    FocusScope* scope = topScope();
    if (!scope) return nullptr;
    std::vector<FocusCandidate> candidates = focusCandidates(*scope);
    // Looking in the candidates tests at once that the selectable is active, interactable and
    // inside this scope.
    auto usable = [&](Selectable* s) {
        return s && std::any_of(candidates.begin(), candidates.end(), [s](const FocusCandidate& c) { return c.selectable == s; });
    };
    if (usable(scope->remembered.get())) return scope->remembered.get();
    Selectable* chosen = usable(scope->firstSelected.get()) ? scope->firstSelected.get()
                         : candidates.empty()                ? nullptr
                                                             : candidates.front().selectable;
    // The choice is stored on the scope, so each scope keeps its own focus while another is on
    // top. With no candidates this clears it.
    scope->remembered = chosen;
    return chosen;
}

bool UiSystem::setFocus(Selectable* selectable) {
    FocusScope* scope = topScope();
    // A selectable outside the top scope is refused, so hovering over what lies under a dialog
    // cannot take its focus. The old focus then stays.
    if (!scope || !selectable || !selectable->isInteractable() || !isInside(selectable->entity(), scope->entity())) return false;
    scope->remembered = selectable;
    return true;
}

bool UiSystem::navigate(NavDirection direction) {
    Selectable* current = focused();
    if (!current) return false;
    if (auto* slider = dynamic_cast<Slider*>(current); slider && stepSlider(*slider, direction)) return true;
    // focused() returned a selectable, so there is a top scope to dereference.
    std::vector<FocusCandidate> candidates = focusCandidates(*topScope());
    Vec2 from;
    for (const FocusCandidate& c : candidates)
        if (c.selectable == current) from = c.rect.center();
    const Vec2 way = unitOf(direction);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const FocusCandidate& c : candidates) {
        Vec2 delta = c.rect.center() - from;
        float along = delta.x * way.x + delta.y * way.y;
        // Skips what lies behind or level with the start, and the current selectable itself, whose
        // distance is 0.
        if (along < 1) continue;
        // Straying sideways costs more than going far, so that a row is walked before the next one.
        float aside = std::abs(delta.x * way.y - delta.y * way.x);
        // Going right from (100, 100), a button at (400, 100) scores 300 and a nearer one at (200,
        // 200) scores 100 + 3 * 100 = 400, so the first wins.
        float score = along + 3 * aside;
        // On a tie the one drawn earlier stays chosen.
        if (score < bestScore) {
            bestScore = score;
            best = c.selectable;
        }
    }
    // With nothing that way the focus stays put; it does not wrap around.
    return best && setFocus(best);
}

bool UiSystem::confirm() {
    Selectable* current = focused();
    if (!current) return false;
    if (auto* button = dynamic_cast<Button*>(current)) return button->press();
    if (auto* toggle = dynamic_cast<Toggle*>(current)) return toggle->press();
    return false;
}

// A confirm key ends here whenever something is focused, even on a slider, where confirm() gives
// false and no bound button is tried.
bool UiSystem::pressKey(std::string_view key) {
    // Enter presses what the ring is on, even where a button of the screen is bound to Enter too: the ring
    // shows the player what it will do.
    if (isConfirmKey(key) && focused()) return confirm();
    // A button bound to an arrow key comes before moving the focus; if its press does nothing, the
    // arrow still navigates.
    if (Button* button = buttonForKey(key); button && button->press()) return true;
    if (std::optional<NavDirection> direction = directionOf(key)) return navigate(*direction);
    return false;
}

}  // namespace engine
