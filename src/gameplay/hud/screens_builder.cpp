#include "gameplay/hud/screens_builder.h"

#include "frame/game_settings.h"
#include "gameplay/hud/completion_screen.h"
#include "gameplay/hud/objective_screen_disabler.h"
#include "gameplay/hud/ui_kit.h"
#include "platform/engine/clock_hold.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_scope.h"

namespace game {

namespace {

using engine::Entity;
using engine::RectPlacement;
using engine::Vec2;
using ui::ButtonWeight;
namespace colors = ui::colors;

constexpr int kSortOrder = 10;  // over the HUD and the driving controls
constexpr Vec2 kButton{300, 100};
constexpr engine::Color kResultBackdrop{0.1f, 0.09f, 0.08f, 0.97f};

RectPlacement at(Vec2 position, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }

// Pause and the objective dim the running level; the result screens stand in front of a level that is
// over (the vehicle gone and, after a completion, the view too), so they all but cover it.
Entity& backdrop(Entity& canvas, const char* name, engine::Color color = colors::kBackdrop) {
    Entity& screen = ui::element(canvas, name, RectPlacement::stretched());
    screen.addComponent<engine::Image>(color);
    screen.setActive(false);
    return screen;
}

// The screen takes the keyboard and gamepad focus while it is up, its ring first on the way forward.
void focusFirstOn(Entity& screen, engine::Button& forward) { screen.addComponent<engine::FocusScope>().firstSelected = forward; }

// A caption on the left of a row and its value on the right; returns the value's label.
engine::Text& row(Entity& panel, const char* name, float y, const char* caption, engine::Color valueColor) {
    Entity& line = ui::element(panel, name, at({0, y}, {760, 70}));
    ui::label(line, "Caption", RectPlacement::stretched(), caption, 44, colors::kDimText,
              engine::TextAlignment::MiddleLeft);
    return ui::label(line, "Value", RectPlacement::stretched(), "", 56, valueColor, engine::TextAlignment::MiddleRight);
}

Entity& objective(Entity& canvas, ScreensBuilder::Screens& out) {
    Entity& screen = backdrop(canvas, "ObjectiveScreen");
    Entity& panel = ui::titledPanel(screen, "Panel", {1000, 560}, "OBJECTIVE", colors::kAccent);
    engine::Text& text = ui::label(panel, "ObjectiveText", at({0, 40}, {880, 220}), "", 44);
    out.objectiveText = text.entity();
    auto& closer = ui::element(panel, "Closer", at({0, 0}, {0, 0})).addComponent<ObjectiveScreenDisabler>();
    closer.ObjectiveScreen = screen;
    focusFirstOn(screen, ui::button(panel, "StartButton", at({0, -190}, {360, 100}), "Start", ButtonWeight::Primary,
                                    closer, "OnStartButtonClicked"));
    return screen;
}

// One control of the card: its keys on the left in the accent colour, what it does beside them.
void controlRow(Entity& card, const char* name, float y, const char* keys, const char* does) {
    Entity& row = ui::element(card, name, {{0, 1}, {1, 1}, {0, y}, {-60, 54}, {0.5f, 1}});
    ui::label(row, "Keys", {{0, 0}, {0, 1}, {0, 0}, {120, 0}, {0, 0.5f}}, keys, 40, colors::kAccent,
              engine::TextAlignment::MiddleLeft);
    ui::label(row, "Does", {{0, 0}, {1, 1}, {130, 0}, {-130, 0}, {0, 0.5f}}, does, 36, colors::kText,
              engine::TextAlignment::MiddleLeft);
}

// The controls of the person on foot, as a card on the left between the counters and the steering, so
// that it leaves the objective's panel in view; its button (or Return, once the objective is closed)
// puts it away. It goes under the objective screen, whose backdrop takes the pointer while it is up.
Entity& characterControls(Entity& canvas) {
    Entity& screen = ui::element(canvas, "CharacterControllerScreen", RectPlacement::stretched());
    Entity& card = ui::element(screen, "Card", {{0, 0.5f}, {0, 0.5f}, {40, -30}, {400, 390}, {0, 0.5f}});
    card.addComponent<engine::Image>(colors::kPanel);
    ui::image(card, "Stripe", {{0, 1}, {1, 1}, {0, 0}, {0, 8}, {0.5f, 1}}, colors::kAccent).raycastTarget = false;
    ui::label(card, "Title", {{0, 1}, {1, 1}, {0, -20}, {0, 44}, {0.5f, 1}}, "ON FOOT", 34, colors::kAccent);
    controlRow(card, "Walk", -74, "\u2191 \u2193", "walk");
    controlRow(card, "Turn", -130, "\u2190 \u2192", "turn");
    controlRow(card, "GetIn", -186, "E", "get in");
    ui::label(card, "Pad", {{0, 1}, {1, 1}, {0, -246}, {-40, 36}, {0.5f, 1}}, "or the left stick and A", 28,
              colors::kDimText);
    auto& closer = ui::element(card, "Closer", at({0, 0}, {0, 0})).addComponent<ObjectiveScreenDisabler>();
    closer.ObjectiveScreen = screen;
    ui::button(card, "GotIt", {{0.5f, 0}, {0.5f, 0}, {0, 22}, {220, 72}, {0.5f, 0}}, "Got it", ButtonWeight::Primary,
               closer, "OnStartButtonClicked", "Return");
    screen.setActive(false);
    return screen;
}

Entity& pause(Entity& canvas, GamePlayButtonHandler& buttons) {
    Entity& screen = backdrop(canvas, "PauseScreen");
    Entity& panel = ui::titledPanel(screen, "Panel", {760, 600}, "PAUSED", colors::kAccent);
    // The level stands while it is paused, whatever dialog comes and goes over it.
    screen.addComponent<engine::ClockHold>().timeScale = GameSettings::Instance->pausedTimeScale;
    const Vec2 wide{520, 100};
    focusFirstOn(screen, ui::button(panel, "ResumeButton", at({0, 70}, wide), "Resume", ButtonWeight::Primary, buttons,
                                    "ResumeBtnClicked", "Escape"));
    ui::button(panel, "RestartButton", at({0, -60}, wide), "Restart", ButtonWeight::Plain, buttons,
               "RestartBtnClicked");
    ui::button(panel, "HomeButton", at({0, -190}, wide), "Main menu", ButtonWeight::Plain, buttons,
               "BackToHomeBtnClicked");
    return screen;
}

Entity& completion(Entity& canvas, GamePlayButtonHandler& buttons) {
    Entity& screen = backdrop(canvas, "LevelCompleteScreen", kResultBackdrop);
    Entity& panel = ui::titledPanel(screen, "Panel", {1000, 680}, "LEVEL COMPLETE", colors::kSuccess);
    auto& figures = screen.addComponent<CompletionScreen>();
    figures.runTimeText = row(panel, "RunTime", 150, "Time", colors::kText);
    figures.bestTimeText = row(panel, "BestTime", 60, "Best time", colors::kText);
    Entity& badge = ui::image(panel, "NewBest", at({30, 60}, {220, 54}), colors::kAccent).entity();
    ui::label(badge, "Label", RectPlacement::stretched(), "NEW BEST", 34, colors::kDarkText);
    figures.newBestBadge = badge;
    figures.coinsText = ui::label(panel, "Coins", at({0, -60}, {760, 70}), "", 46, colors::kAccent);
    ui::button(panel, "HomeButton", at({-320, -250}, kButton), "Main menu", ButtonWeight::Plain, buttons,
               "BackToHomeBtnClicked");
    ui::button(panel, "RestartButton", at({0, -250}, kButton), "Restart", ButtonWeight::Plain, buttons,
               "RestartBtnClicked");
    focusFirstOn(screen, ui::button(panel, "NextLevelButton", at({320, -250}, kButton), "Next level",
                                    ButtonWeight::Primary, buttons, "NextLevelBtnClicked"));
    return screen;
}

Entity& failure(Entity& canvas, GamePlayButtonHandler& buttons) {
    Entity& screen = backdrop(canvas, "LevelFailedScreen", kResultBackdrop);
    Entity& panel = ui::titledPanel(screen, "Panel", {900, 540}, "LEVEL FAILED", colors::kFailure);
    ui::label(panel, "Message", at({0, 50}, {780, 160}), "That run is over. Try again?", 46);
    ui::button(panel, "HomeButton", at({-170, -170}, kButton), "Main menu", ButtonWeight::Plain, buttons,
               "BackToHomeBtnClicked");
    focusFirstOn(screen, ui::button(panel, "RestartButton", at({170, -170}, kButton), "Restart", ButtonWeight::Primary,
                                    buttons, "RestartBtnClicked"));
    return screen;
}

}  // namespace

ScreensBuilder::Screens ScreensBuilder::build(engine::Scene& scene, GamePlayButtonHandler& buttons) {
    Entity& canvas = scene.createEntity("Screens");
    canvas.addComponent<engine::Canvas>(kSortOrder);
    Screens out;
    out.characterControllerScreen = characterControls(canvas);
    out.objectiveScreen = objective(canvas, out);
    out.pauseScreen = pause(canvas, buttons);
    out.gameCompleteScreen = completion(canvas, buttons);
    out.gameFailedScreen = failure(canvas, buttons);
    return out;
}

}  // namespace game
