// The coins: earning stops at the largest int, spending more than the balance is refused, and a damaged
// (negative) stored balance reads 0 with one error line.
#include "frame/wallet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "platform/prefs/memory_prefs_store.h"
#include "support/recording_log.h"

using game::Wallet;
using testing::HasSubstr;

namespace {

struct WalletCase {
    const char* name;
    std::optional<int> stored;  // nothing: no "TotalCoins" yet
    int earn;                   // then spend, when earn is 0
    int spend;
    bool spent;
    int after;
};

const WalletCase kCases[] = {
    {"a first reward", std::nullopt, 100, 0, true, 100},
    {"earning adds", 250, 500, 0, true, 750},
    {"earning stops at the largest int", INT_MAX - 10, 500, 0, true, INT_MAX},
    {"at the largest int stays there", INT_MAX, 500, 0, true, INT_MAX},
    {"spending the whole balance", 900, 0, 900, true, 0},
    {"spending part", 900, 0, 600, true, 300},
    {"spending more than the balance is refused", 500, 0, 501, false, 500},
    {"spending from nothing is refused", std::nullopt, 0, 1, false, 0},
    {"a negative price is refused", 500, 0, -100, false, 500},
    {"earning on a damaged balance starts from 0", -40, 500, 0, true, 500},
    {"a damaged balance buys nothing", -40, 0, 1, false, -40},
};

TEST(WalletTest, EarnsAndSpendsAsTheTableSays) {
    for (const WalletCase& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::MemoryPrefsStore prefs;
        if (c.stored) prefs.setInt("TotalCoins", *c.stored);
        RecordingLog log;
        Wallet wallet(prefs, log.log);
        const bool spent = c.earn > 0 ? (wallet.earn(c.earn), true) : wallet.spend(c.spend);
        EXPECT_EQ(spent, c.spent);
        EXPECT_EQ(prefs.getInt("TotalCoins"), c.after);
        EXPECT_EQ(log.errors().size(), c.stored.value_or(0) < 0 ? 1u : 0u);
    }
}

TEST(WalletTest, ADamagedBalanceReadsZeroAndIsReportedOncePerValue) {
    engine::MemoryPrefsStore prefs;
    prefs.setInt("TotalCoins", -5);
    RecordingLog log;
    Wallet wallet(prefs, log.log);
    EXPECT_EQ(wallet.coins(), 0);
    EXPECT_EQ(wallet.coins(), 0);
    EXPECT_FALSE(wallet.spend(1));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr("\"TotalCoins\" is -5"));
    prefs.setInt("TotalCoins", -6);
    EXPECT_EQ(wallet.coins(), 0);
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_EQ(prefs.getInt("TotalCoins"), -6);  // kept until the balance next changes
}

// Inside a larger action the wallet reads the action's own pending coins, and a refusal adds nothing.
TEST(WalletTest, InsideABatchItSpendsWhatTheBatchHasSoFar) {
    engine::MemoryPrefsStore prefs;
    prefs.setInt("TotalCoins", 700);
    RecordingLog log;
    Wallet wallet(prefs, log.log);
    prefs.batch([&](engine::PrefsWrites& writes) {
        EXPECT_TRUE(wallet.spend(writes, 500));
        EXPECT_FALSE(wallet.spend(writes, 500));
        wallet.earn(writes, 50);
    });
    EXPECT_EQ(wallet.coins(), 250);
}

}  // namespace
