#pragma once
// The player's coins as every part of the game reads them: the stored "TotalCoins", never below 0. A
// stored balance below 0 (a damaged save) reads 0, for showing and for spending alike, and one error line
// says so; the store keeps it until the balance next changes. A reader kept over many reads (the
// garage's, every frame) says it once for each damaged value it meets.
// All in this header, so that the ad facade's reward reads through it too without linking the frame.
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/prefs_store.h"

namespace game {

class CoinBalance {
public:
    static constexpr const char* kKey = "TotalCoins";

    CoinBalance(const engine::PrefsStore& prefs, engine::Log& log) : prefs_(prefs), log_(log) {}

    int coins() {
        const int stored = prefs_.getInt(kKey, 0);
        if (stored >= 0) return stored;
        if (stored != reported_) {
            log_.error("the stored \"TotalCoins\" is " + std::to_string(stored) + "; the balance reads 0");
            reported_ = stored;
        }
        return 0;
    }

private:
    const engine::PrefsStore& prefs_;
    engine::Log& log_;
    int reported_ = 0;  // the damaged value last reported, 0 before any
};

}  // namespace game
