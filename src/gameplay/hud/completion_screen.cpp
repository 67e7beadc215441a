/*
 * Fills the completion screen's texts and badge from the game controller's results and the
 * wallet's balance each time the screen is enabled. The figures are not refreshed while it stays
 * up, so the controller must hold the run's results before the screen is activated.
 */
#include "gameplay/hud/completion_screen.h"

#include <cstdio>

#include "frame/wallet.h"
#include "gameplay/level/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"

namespace game {

namespace {

constexpr int kCoinsPerLevel = 500;

}  // namespace

// Digits below a hundredth are cut off, not rounded: 83456 ms gives 8345 hundredths, shown as
// "1:23.45". Minutes never roll into hours.
std::string CompletionScreen::formatRunTime(int ms) {
    if (ms < 0) return "--";
    const int hundredths = ms / 10;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

void CompletionScreen::onEnable() {
    const GameController& controller = *GameController::Instance;
    runTimeText->text = formatRunTime(controller.levelRunTimeMs);
    bestTimeText->text = formatRunTime(controller.bestLevelTimeMs);
    newBestBadge->setActive(controller.isNewBestTime);
    const int balance = Wallet(engine().services().get<engine::PrefsStore>(), log()).coins();
    coinsText->text = "+" + std::to_string(kCoinsPerLevel) + " coins  \u2022  " + std::to_string(balance) + " in all";
}

void CompletionScreen::describe(engine::Inspector& in) {
    in.field("runTimeText", runTimeText);
    in.field("bestTimeText", bestTimeText);
    in.field("newBestBadge", newBestBadge);
    in.field("coinsText", coinsText);
}

}  // namespace game
