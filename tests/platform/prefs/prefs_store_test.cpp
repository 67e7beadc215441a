// What every preferences store promises the game, checked on each store. The SQLite store is closed and
// reopened between writing and reading, so each promise also holds for what comes back from the file.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "platform/prefs/memory_prefs_store.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "support/recording_log.h"
#include "support/temp_dir.h"

using engine::PrefsStore;
using engine::PrefsValue;
using namespace std::string_literals;

namespace {

// The typed suite below takes its store from a kind such as this one: open() makes a store, and
// persists says whether a second open() finds what the first one wrote. A new memory store starts
// empty, so reopened() has to keep the one it has.
struct MemoryStore {
    std::unique_ptr<PrefsStore> open() { return std::make_unique<engine::MemoryPrefsStore>(); }
    static constexpr bool persists = false;
};

// The folder is a member, so each open() within one test names the same file. A folder made per
// call would hand back an empty store and the reopening would prove nothing.
struct SqliteStore {
    TempDir dir;
    RecordingLog log;
    std::unique_ptr<PrefsStore> open() {
        return std::make_unique<engine::SqlitePrefsStore>(dir / "prefs.sqlite3", log.log);
    }
    static constexpr bool persists = true;
};

template <class Kind>
class PrefsStoreTest : public testing::Test {
protected:
    // What was written must read back the same after the game restarts.
    PrefsStore& reopened() {
        if constexpr (Kind::persists) {
            // Closing has to come first. A store holds its file while it is open and a second
            // store on the same path is refused, so opening the new one before this reset would
            // throw.
            store_.reset();
            store_ = kind_.open();
        }
        return *store_;
    }
    // On a persisting kind the next reopened() destroys the store this refers to, so the tests
    // call it anew rather than keep the reference.
    PrefsStore& store() { return *store_; }

    Kind kind_;
    // Built from kind_, so kind_ must stay declared above it. Members go in reverse order, which
    // closes the store before its folder and log are destroyed.
    std::unique_ptr<PrefsStore> store_ = kind_.open();
};

using StoreKinds = testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PrefsStoreTest, StoreKinds);

TYPED_TEST(PrefsStoreTest, AbsentKeysReadAsDefaults) {
    // The base class depends on the type parameter, so its members are found only through this->.
    PrefsStore& store = this->reopened();
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getInt("missing", -7), -7);
    EXPECT_EQ(store.getString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.find("missing"), std::nullopt);
    EXPECT_TRUE(store.all().empty());
}

TYPED_TEST(PrefsStoreTest, ReadingTheOtherTypeGivesTheDefault) {
    this->store().setString("text", "5");
    this->store().setInt("number", 5);
    PrefsStore& store = this->reopened();
    // Nothing is converted: the text "5" read as an int gives the default, 0 or 9, and find()
    // still tells which type was stored.
    EXPECT_EQ(store.getInt("text"), 0);
    EXPECT_EQ(store.getInt("text", 9), 9);
    EXPECT_EQ(store.getString("number", "none"), "none");
    EXPECT_EQ(store.find("text"), PrefsValue("5"s));
    EXPECT_EQ(store.find("number"), PrefsValue(5));
}

TYPED_TEST(PrefsStoreTest, WritingReplacesTheValueWhateverItsType) {
    this->store().setInt("key", 1);
    this->store().setString("key", "now text");
    EXPECT_EQ(this->reopened().getInt("key", -1), -1);
    EXPECT_EQ(this->store().getString("key", ""), "now text");

    this->store().setInt("key", 2);
    PrefsStore& store = this->reopened();
    EXPECT_EQ(store.getInt("key"), 2);
    EXPECT_EQ(store.getString("key", "default"), "default");
    // One entry means the int took the place of the text; a store keeping a value per type would
    // list two or still answer with "now text".
    EXPECT_EQ(store.all().size(), 1u);
}

TYPED_TEST(PrefsStoreTest, IntsRoundTripAcrossTheWholeRange) {
    const std::vector<int> values{0, 1, -1, 250, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
    for (std::size_t i = 0; i < values.size(); ++i) this->store().setInt("int" + std::to_string(i), values[i]);
    PrefsStore& store = this->reopened();
    // 12345 is not among the values, so a lost key cannot pass for a stored one, as the 0 could
    // with the usual default.
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(store.getInt("int" + std::to_string(i), 12345), values[i]);
}

TYPED_TEST(PrefsStoreTest, StringsRoundTripByteForByte) {
    // The s suffix keeps all ten bytes of the value with the NUL; as a plain literal it would end
    // at "nul".
    const std::vector<std::string> values{
        "", "plain", "Ünïcødé 🚙 日本語", "nul\0inside"s, "quote ' and \" and ;", "line\nbreak\ttab",
        std::string(100000, 'x'), "\xff\xfe not utf-8",
    };
    for (std::size_t i = 0; i < values.size(); ++i) this->store().setString("s" + std::to_string(i), values[i]);
    PrefsStore& store = this->reopened();
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(store.getString("s" + std::to_string(i), "absent"), values[i]) << "string #" << i;
    }
}

TYPED_TEST(PrefsStoreTest, KeysAreExactBytes) {
    // Case, SQL text, LIKE wildcards and a NUL byte must all name distinct keys, never SQL.
    const std::vector<std::string> keys{
        "Coins", "coins", "COINS", "", " ", "'", "\"", "'; DROP TABLE prefs; --", "%", "_", "a", "a\0b"s,
        "ключ", "Level 1 / Best",
    };
    // Each key gets its own number. If "Coins" and "coins" were folded into one, the later 101
    // would overwrite 100 and the count at the end would fall short.
    for (std::size_t i = 0; i < keys.size(); ++i) this->store().setInt(keys[i], static_cast<int>(i) + 100);
    PrefsStore& store = this->reopened();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.getInt(keys[i], -1), static_cast<int>(i) + 100) << "key #" << i;
    }
    EXPECT_EQ(store.all().size(), keys.size());
}

TYPED_TEST(PrefsStoreTest, AllListsEveryKeySortedByBytes) {
    this->store().setInt("b", 1);
    this->store().setString("a", "x");
    this->store().setInt("B", 2);
    this->store().setInt("ab", 3);
    // Byte order puts "B" (0x42) before "a" (0x61), and "a" before the longer "ab".
    const std::vector<std::pair<std::string, PrefsValue>> expected{
        {"B", 2}, {"a", "x"s}, {"ab", 3}, {"b", 1}};
    EXPECT_EQ(this->reopened().all(), expected);
}

// An action's writes reach the store together when it returns; inside, its reads see its own writes.
TYPED_TEST(PrefsStoreTest, ABatchLandsWholeWhenItsActionReturns) {
    this->store().setInt("coins", 900);
    this->store().batch([&](engine::PrefsWrites& writes) {
        // Nothing is set in the batch yet, so this read falls through to the store: 900 - 600 =
        // 300. The key then turns to text and back, and the last write wins.
        writes.setInt("coins", writes.getInt("coins", 0) - 600);
        writes.setInt("2Vehicle0", 1);
        writes.setString("coins", "replaced");
        writes.setInt("coins", 300);
        EXPECT_EQ(writes.getInt("coins", 0), 300);
        EXPECT_EQ(writes.getString("2Vehicle0", "int"), "int");
        // Until the action returns, the store itself still answers with the old state.
        EXPECT_EQ(this->store().getInt("coins"), 900);
        EXPECT_EQ(this->store().find("2Vehicle0"), std::nullopt);
    });
    PrefsStore& store = this->reopened();
    EXPECT_EQ(store.getInt("coins"), 300);
    EXPECT_EQ(store.getInt("2Vehicle0"), 1);
}

TYPED_TEST(PrefsStoreTest, ABatchWhoseActionThrowsWritesNothing) {
    this->store().setInt("coins", 900);
    // The exception passes through batch() to the caller, and the 300 already set is dropped on
    // the way.
    EXPECT_THROW(this->store().batch([](engine::PrefsWrites& writes) {
        writes.setInt("coins", 300);
        throw std::runtime_error("the action broke off");
    }),
                 std::runtime_error);
    PrefsStore& store = this->reopened();
    EXPECT_EQ(store.getInt("coins"), 900);
    EXPECT_EQ(store.all().size(), 1u);
}

}  // namespace
