#include "menus/kit/dialog_templates.h"

#include <string>

#include "menus/kit/exit_dialog_button_handler.h"
#include "menus/kit/menu_kit.h"
#include "menus/kit/rate_us_buttons_handler.h"
#include "platform/engine/clock_hold.h"
#include "platform/ui/canvas.h"
#include "platform/ui/icons.h"

namespace game {

namespace {
// Above the menus and the driving HUD, below the house ads.
constexpr int kDialogSortOrder = 40;
// The crawl that the rate-us dialog holds game time at while it is up, answered or not, so that a level's
// countdown does not run behind it.
constexpr double kRateUsTimeScale = 0.001;
// The back key answers each dialog with its button that stays: the dialog closes, and nothing under it hears
// the key.
constexpr const char* kBackKey = "Escape";

std::string fiveStars() {
    std::string stars;
    for (int i = 0; i < 5; ++i) stars += std::string(i ? " " : "") + engine::icons::kStar;
    return stars;
}

}  // namespace

engine::EntityTemplate exitDialogTemplate() {
    return {"ExitDialog", [](engine::Entity& root) {
                root.addComponent<engine::Canvas>(kDialogSortOrder);
                auto& handler = root.addComponent<ExitDialogButtonHandler>();
                menu::dialog(root, "Leave the game?", "Your progress is saved. See you on the trail!",
                             {{"NoButton", "Stay", engine::icons::kBack, menu::ButtonStyle::Plain, &handler, "ExitNoPressed",
                               engine::json::array(), kBackKey},
                              {"YesButton", "Quit", engine::icons::kQuit, menu::ButtonStyle::Danger, &handler, "ExitYesPressed"}});
            }};
}

engine::EntityTemplate rateUsDialogTemplate() {
    return {"RateUsDialog", [](engine::Entity& root) {
                root.addComponent<engine::Canvas>(kDialogSortOrder);
                root.addComponent<engine::ClockHold>().timeScale = kRateUsTimeScale;
                auto& handler = root.addComponent<RateUsButtonsHandler>();
                engine::Entity& panel = menu::dialog(
                    root, "Enjoying Mudtrack?", "A rating in the store helps us build more trails. It takes a few seconds.",
                    {{"NoButton", "Later", engine::icons::kClose, menu::ButtonStyle::Plain, &handler, "RateUsNoPressed",
                      engine::json::array(), kBackKey},
                     {"YesButton", "Rate now", engine::icons::kStar, menu::ButtonStyle::Primary, &handler, "RateUsYesPressed"}},
                    {1100, 680});
                menu::label(panel, "Stars", {{0.5f, 1}, {0.5f, 1}, {0, -190}, {600, 80}},
                            fiveStars(), 64, menu::style::kGold);
            }};
}

}  // namespace game
