// Best runs on disk: a replay file reads back exactly as written, a better run replaces the kept one and a
// slower one does not, and a damaged, crafted or foreign file is ignored with one warning, read in no more
// memory than its own size.
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "gameplay/replay/replay_file.h"
#include "gameplay/replay/replay_library.h"
#include "support/largest_allocation.h"
#include "support/recording_log.h"
#include "support/temp_dir.h"

namespace {

using testing::HasSubstr;

game::Replay run(int finishMs) {
    game::Replay r;
    r.levelSet = 2;
    r.level = 7;
    r.vehicle = 3;
    // Above 2147483647, the largest signed 32-bit value, so a seed read as a signed int would not
    // come back the same.
    r.seed = 4000000001u;
    r.finishMs = finishMs;
    const game::Replay::Frame still{1.0 / 60, 0, 0, {}, {}};
    // Three equal frames in a row suit a single line with a repeat count, while the last one
    // stands apart and has to be kept as a frame of its own. The key names hold a space and a
    // percent sign, and the odd fractions would show any rounding on the way through text.
    r.frames = {still, still, still, {1.0 / 60, -0.123456789f, 1, {"Space", "Left Shift"}, {}},
                {0.0173, 0.25f, -0.5f, {}, {"Space", "100%"}}, still};
    r.path = {{0, {1.5f, 2, -3}, {0, 0.38268343f, 0, 0.92387953f}}, {0.1, {1.75f, 2.01f, -2.5f}, {0, 0.4f, 0, 0.916515f}}};
    return r;
}

// Reads the file to its end; one that cannot be opened gives an empty string.
std::string textOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ReplayFileTest, AReplayReadsBackExactlyAsItWasWritten) {
    TempDir dir;
    // The comparison below covers the whole replay, and the `.tmp` file checked after it must not
    // be left beside the finished one.
    game::ReplayFile::write(dir / "run.replay", run(61234));
    EXPECT_EQ(game::ReplayFile::read(dir / "run.replay"), run(61234));
    EXPECT_FALSE(std::filesystem::exists(dir / "run.replay.tmp"));
}

// Numbers a sealed file may still hold that no run writes: each is refused naming its line, not converted.
TEST(ReplayFileTest, NumbersOutOfTheirRangeAreRefusedNamingTheLine) {
    const std::string good = game::ReplayFile::encode(run(61234));
    // Drops the check line, searched from the end because it closes the file, so that the altered
    // body can be sealed afresh.
    const std::string body = good.substr(0, good.rfind("check "));
    // Cuts out the first frame line with its newline, which is why the replacements below end in
    // one too.
    const std::string firstFrame = body.substr(body.find("\nf ") + 1, body.find('\n', body.find("\nf ") + 1) - body.find("\nf "));
    // In turn: a repeat count far out of range, a value of 2 to the power 900 where a float ends
    // near 2 to the power 128, a NaN and an infinity.
    for (const char* frame : {"f 0x1p-6 0x0p+0 0x0p+0 *0x1p+315\n", "f 0x1p-6 0x1p+900 0x0p+0\n", "f nan 0x0p+0 0x0p+0\n",
                              "f 0x1p-6 inf 0x0p+0\n"}) {
        std::string spoilt = body;
        spoilt.replace(spoilt.find(firstFrame), firstFrame.size(), frame);
        try {
            // Sealing makes the check line match the spoilt text, so the refusal has to come from
            // the number itself and not from the check.
            game::ReplayFile::decode(game::ReplayFile::sealed(spoilt));
            ADD_FAILURE() << frame << "was read";
        } catch (const game::ReplayFileError& e) {
            EXPECT_THAT(e.what(), HasSubstr("line 7:")) << frame;
        }
    }
}

TEST(ReplayLibraryTest, ABetterRunReplacesTheKeptOneAndASlowerOneDoesNot) {
    TempDir dir;
    RecordingLog log;
    // A lower finish time is better: 50000 is kept as the first run, 50001 is turned down and
    // 49999 takes its place.
    game::ReplayLibrary library(dir.path(), log.log);
    EXPECT_TRUE(library.offer(run(50000)));
    EXPECT_FALSE(library.offer(run(50001)));
    EXPECT_TRUE(library.offer(run(49999)));
    // A second library on the same directory has to find the best run on disk, not in the first
    // one's memory.
    game::ReplayLibrary nextSession(dir.path(), log.log);
    ASSERT_NE(nextSession.best(2, 7), nullptr);
    EXPECT_EQ(nextSession.best(2, 7)->finishMs, 49999);
    // A level without a kept run gives null and, as the next check shows, no warning: having no
    // file is not damage.
    EXPECT_EQ(nextSession.best(2, 6), nullptr);
    EXPECT_TRUE(log.warnings().empty());
}

// `text` with its check line made anew for what it now holds.
std::string resealed(const std::string& text) { return game::ReplayFile::sealed(text.substr(0, text.rfind("check "))); }

// `text` with its frame count and frame lines replaced by `frames`.
std::string withFrames(const std::string& text, const std::string& frames) {
    // `frames` must bring its own count line and end in a newline, because everything from "frames
    // " up to "path " is replaced.
    const std::size_t from = text.find("frames "), to = text.find("path ");
    return resealed(text.substr(0, from) + frames + text.substr(to));
}

// `name` becomes part of the test's name, so it has to be unique and made of letters and digits.
// `spoil` gets its own copy of the text to edit, and `why` is the part of the warning that tells
// this damage from the others.
struct Damage {
    const char* name;
    std::function<std::string(std::string)> spoil;
    const char* why;
};

class DamagedReplayTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedReplayTest, IsIgnoredWithOneWarningAndABetterRunReplacesIt) {
    TempDir dir;
    RecordingLog log;
    game::ReplayLibrary writer(dir.path(), log.log);
    writer.offer(run(50000));
    const std::filesystem::path file = *writer.fileOf(2, 7);
    const std::string spoilt = GetParam().spoil(textOf(file));
    // The stream is a temporary, closed at the end of the statement, so the spoilt bytes are in
    // the file before the new library reads it.
    std::ofstream(file, std::ios::trunc) << spoilt;

    game::ReplayLibrary library(dir.path(), log.log);
    // Watches the largest single allocation while the file is read. For a file of 400 bytes the
    // limit is 8192 + 800 = 8992, so reserving room for a count of millions before reading the
    // lines would go over it.
    const std::size_t largest = largestAllocationWhile([&] { EXPECT_EQ(library.best(2, 7), nullptr); });
    constexpr std::size_t kStreamBuffer = 8192;  // what a file stream holds of any file
    EXPECT_LE(largest, kStreamBuffer + 2 * spoilt.size()) << "for a file of " << spoilt.size() << " bytes";
    // Asking again must not warn again: the count of one below covers both calls.
    EXPECT_EQ(library.best(2, 7), nullptr);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], HasSubstr(file.string()));
    EXPECT_THAT(log.warnings()[0], HasSubstr(GetParam().why));

    // 70000 is slower than the 50000 written at first, yet it is taken, since the spoilt file no
    // longer counts as a run to beat.
    EXPECT_TRUE(library.offer(run(70000))) << "any finished run beats a file that cannot be used";
    EXPECT_EQ(game::ReplayFile::read(file).finishMs, 70000);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedReplayTest,
    testing::Values(
        Damage{"AChangedNumber",
               [](std::string t) { return t.replace(t.find("finish 50000"), 12, "finish 10000"); }, "damaged"},
        Damage{"CutShort", [](std::string t) { return t.substr(0, t.size() / 2); }, "cut short"},
        Damage{"AnotherVersion",
               [](std::string t) { return t.replace(0, t.find('\n'), "mudtrack replay 2"); }, "another version"},
        Damage{"NotAReplay", [](std::string) { return std::string("PNG\x1a garbage\ncheck 0\n"); }, "not a replay"},
        // Sealed files with a correct check line, as someone may craft them.
        Damage{"AHugeRepeat", [](std::string t) { return withFrames(t, "frames 100000000\nf 0x1p-6 0x0p+0 0x0p+0 *100000000\n"); },
               "line 6: '100000000' is not a whole number from 0 to 216000"},
        Damage{"MoreFramesThanTheCap", [](std::string t) { return withFrames(t, "frames 216001\nf 0x1p-6 0x0p+0 0x0p+0 *216001\n"); },
               "line 6: '216001' is not a whole number from 0 to 216000"},
        Damage{"ARepeatBeyondItsCount", [](std::string t) { return withFrames(t, "frames 3\nf 0x1p-6 0x0p+0 0x0p+0 *200000\n"); },
               "line 7: more frames than the count says"},
        Damage{"FramesTheLinesDoNotHold", [](std::string t) { return withFrames(t, "frames 216000\nf 0x1p-6 0x0p+0 0x0p+0 *200000\n"); },
               "line 8: expected f"},
        Damage{"MorePathPointsThanTheBytesLeft",
               [](std::string t) { return resealed(t.replace(t.find("path 2"), 6, "path 2000000000")); },
               "the file is too short for 2000000000 path points"},
        Damage{"AnUnfinishedRun", [](std::string t) { return resealed(t.replace(t.find("finish 50000"), 12, "finish -1")); },
               "no finished run"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
