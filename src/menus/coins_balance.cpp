/*
 * Fills the label once, at start, so a balance that changes later is not followed.
 */
#include "menus/coins_balance.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/icons.h"

namespace game {

void CoinsBalance::onStart() {
    int coins = engine().services().get<engine::PrefsStore>().getInt("TotalCoins", 0);
    if (coins < 0) {
        // Logged before the reset so the line carries the stored value: for -5 it names -5 while
        // the label shows 0.
        log().error("the stored \"TotalCoins\" is " + std::to_string(coins) + "; the menu shows 0");
        coins = 0;
    }
    balance->text = std::string(engine::icons::kCoins) + "  " + std::to_string(coins);
}

void CoinsBalance::describe(engine::Inspector& in) { in.field("balance", balance); }

}  // namespace game
