// The notice that progress is not being saved: when it shows, how often, and when it goes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "overlays/save_notice.h"
#include "platform/engine/engine.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/ui/ui_system.h"

namespace {

// A store whose saves fail while `failure` is set, as on a full disk; what was written still reads back.
class FailingPrefsStore final : public engine::PrefsStore {
public:
    // Takes effect at the next write: setting or clearing it does not change saveError() by
    // itself.
    std::optional<std::string> failure;

    using PrefsStore::getInt;
    int getInt(std::string_view key, int defaultValue) const override { return values_.getInt(key, defaultValue); }
    std::string getString(std::string_view key, std::string_view defaultValue) const override {
        return values_.getString(key, defaultValue);
    }
    void setInt(std::string_view key, int value) override {
        values_.setInt(key, value);
        // The value is stored first, so it reads back even when the save is reported as failed.
        // Copying an empty failure also clears the error of an earlier write.
        error_ = failure;
    }
    void setString(std::string_view key, std::string_view value) override {
        values_.setString(key, value);
        error_ = failure;
    }
    std::optional<engine::PrefsValue> find(std::string_view key) const override { return values_.find(key); }
    std::vector<std::pair<std::string, engine::PrefsValue>> all() const override { return values_.all(); }
    std::optional<std::string> saveError() const override { return error_; }

protected:
    // A batch gets one outcome, set after its last value, so it reports just as a single write
    // does.
    void apply(const engine::PrefsWrites::Changes& changes) override {
        for (const auto& [key, value] : changes) values_.set(key, value);
        error_ = failure;
    }

private:
    engine::MemoryPrefsStore values_;
    // Outcome of the latest write; empty before the first one and after one that landed.
    std::optional<std::string> error_;
};

class SaveNoticeTest : public ::testing::Test {
protected:
    SaveNoticeTest() {
        // Naming the interface registers the store as a PrefsStore rather than under its own
        // class. The notice goes up last, when both services are in place.
        engine.services().provide<engine::PrefsStore>(prefs);
        engine.services().provide(ui);
        ui.setScreenSize({1280, 720});
        game::SaveNotice::putUp(engine);
    }

    // Runs `seconds` of frames at 10 a second, paused or not; returns what the notice drew in the last one.
    std::string after(double seconds) {
        // Rounded to whole frames: 0.1 seconds is one frame, 7 seconds are 70.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            ui.beginFrame();
            engine.step(0.1);
        }
        // Only a label counts as the notice's text, so other kinds of item are passed over; with
        // no label drawn the result is empty.
        for (const engine::GuiItem& item : ui.gui().items())
            if (item.kind == engine::GuiItem::Kind::Label) return item.text;
        return "";
    }

    engine::Engine engine;
    engine::UiSystem ui{engine};
    FailingPrefsStore prefs;
};

// The last part is the failure text the tests put in the store, so the notice has to pass on the
// store's own reason.
constexpr const char* kDiskFull = "progress could not be saved: disk full";

TEST_F(SaveNoticeTest, AFailedSaveIsToldForSecondsAtMostOnceAMinuteUntilAWriteLands) {
    prefs.setInt("Coins", 1);
    EXPECT_EQ(after(1), "") << "saves that land are not told";

    prefs.failure = "disk full";
    prefs.setInt("Coins", 2);
    EXPECT_EQ(after(0.1), kDiskFull);
    EXPECT_EQ(after(7), kDiskFull) << "long enough to be read";
    // Still drawn 7 seconds after it came up and gone after 9, so its time on the screen ends
    // somewhere between.
    EXPECT_EQ(after(2), "");
    prefs.setInt("Coins", 3);
    EXPECT_EQ(after(30), "") << "another failure within the minute adds no notice";
    // 7 + 2 + 30 + 22 makes 61 seconds since the first notice, just past the minute. No write
    // happens in the last 52 of them, so the lasting error is enough to bring it back.
    EXPECT_EQ(after(22), kDiskFull) << "a minute after the first, while saves still fail";

    prefs.failure.reset();
    prefs.setInt("Coins", 4);
    EXPECT_EQ(after(0.1), "") << "gone as soon as a write lands";
    prefs.failure = "disk full";
    prefs.setInt("Coins", 5);
    EXPECT_EQ(after(1), "") << "failing again within the minute waits for the minute";
    // The minute runs from the second notice, not from the write that landed or the new failure.
    // Some 62 seconds have passed since it came up, so the third is showing and not yet due to go.
    EXPECT_EQ(after(60), kDiskFull);
}

TEST_F(SaveNoticeTest, ShowsBehindAPauseAndBelowTheBannersBand) {
    engine.clock().setTimeScale(0);
    ui.setSafeAreaTop(90);
    prefs.failure = "disk full";
    prefs.setInt("Coins", 1);
    EXPECT_EQ(after(0.1), kDiskFull);
    // The first item drawn has to start at the safe area's top edge.
    EXPECT_FLOAT_EQ(ui.gui().items().front().rect.y, 90);
    EXPECT_EQ(after(9), "") << "real time runs on while game time stands";
}

}  // namespace
