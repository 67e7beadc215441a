#pragma once
// The player's coins, kept under "TotalCoins": the one place that reads, earns and spends them. A stored
// balance below 0 (a damaged save) reads 0, for showing and for spending alike, and one error line says
// so; the store keeps it until the balance next changes. A wallet kept over many reads (the garage's,
// every frame) says it once for each damaged value it meets. Earning stops at the largest int rather
// than wrapping round to a debt; spending more than the balance is refused and changes nothing.
// An action that changes other keys as well passes its PrefsWrites, so that the coins are committed with
// the rest of it. All in this header, so that the ad facade's reward uses it too without linking the frame.
#include <algorithm>
#include <climits>
#include <string>

#include "frame/pref_keys.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs_store.h"

namespace game {

class Wallet {
public:
    Wallet(engine::PrefsStore& prefs, engine::Log& log) : prefs_(prefs), log_(log) {}

    int coins() { return balance(PrefKeys::TotalCoins.get(prefs_)); }

    // `amount` is 0 or more.
    void earn(int amount) {
        prefs_.batch([&](engine::PrefsWrites& writes) { earn(writes, amount); });
    }
    void earn(engine::PrefsWrites& writes, int amount) {
        const long long sum = static_cast<long long>(balance(PrefKeys::TotalCoins.get(writes))) + amount;
        PrefKeys::TotalCoins.set(writes, static_cast<int>(std::min<long long>(sum, INT_MAX)));
    }

    // False, with nothing written, when `amount` is more than the balance (or below 0).
    bool spend(int amount) {
        bool spent = false;
        prefs_.batch([&](engine::PrefsWrites& writes) { spent = spend(writes, amount); });
        return spent;
    }
    bool spend(engine::PrefsWrites& writes, int amount) {
        const int coins = balance(PrefKeys::TotalCoins.get(writes));
        if (amount < 0 || amount > coins) return false;
        PrefKeys::TotalCoins.set(writes, coins - amount);
        return true;
    }

private:
    int balance(int stored) {
        if (stored >= 0) return stored;
        if (stored != reported_) {
            log_.error("the stored \"TotalCoins\" is " + std::to_string(stored) + "; the balance reads 0");
            reported_ = stored;
        }
        return 0;
    }

    engine::PrefsStore& prefs_;
    engine::Log& log_;
    int reported_ = 0;  // the damaged value last reported, 0 before any
};

}  // namespace game
