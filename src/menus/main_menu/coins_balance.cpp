/*
 * Reads the wallet once, when the script starts, and writes the coin icon, two spaces and the
 * number into the text; a later change in coins is not followed here.
 */
#include "menus/main_menu/coins_balance.h"

#include <string>

#include "frame/wallet.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/icons.h"

namespace game {

void CoinsBalance::onStart() {
    const int coins = Wallet(engine().services().get<engine::PrefsStore>(), log()).coins();
    balance->text = std::string(engine::icons::kCoins) + "  " + std::to_string(coins);
}

void CoinsBalance::describe(engine::Inspector& in) { in.field("balance", balance); }

}  // namespace game
