// The command line: what each flag sets, and the one-line refusals of bad flags and values.
#include <gmock/gmock.h>

#include "app/program/command_line.h"

using app::CommandLine;
using app::LaunchOptions;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Hands argument lists to the parser and checks the outcome, which holds options for a run, or
// none together with an exit status and a text in out or error. Options must be tested before they
// are read, as the ASSERT lines do, since help, version and refusals leave them empty. Accepted
// lines are spread over several parses because some flags exclude or require others, and refused
// lines go through one shared check as a table.
TEST(CommandLine, NoFlagsIsANormalRunWithDefaults) {
    auto outcome = CommandLine::parse(std::vector<std::string>{});
    ASSERT_TRUE(outcome.options);
    EXPECT_FALSE(outcome.options->drive);
    EXPECT_FALSE(outcome.options->headless);
    EXPECT_FALSE(outcome.options->provingGround);
    EXPECT_EQ(outcome.options->seed, 1u);
    EXPECT_EQ(outcome.options->adFill, LaunchOptions::AdFill::All);
    EXPECT_EQ(outcome.options->adLatency, 1.0);
    EXPECT_FALSE(outcome.options->prefsFile);
    EXPECT_FALSE(outcome.options->dataDir);
    EXPECT_EQ(outcome.options->windowWidth, 1280);
    EXPECT_EQ(outcome.options->windowHeight, 720);
}

TEST(CommandLine, EveryFlagReachesTheOptions) {
    // Values come in both spellings, as the next argument and after an equals sign. The seed is
    // the largest that fits 32 unsigned bits, 4294967295; the table of refusals holds the next
    // number up.
    auto outcome = CommandLine::parse({"--headless", "--drive", "--fullscreen", "--keep-log", "--proving-ground", "--prefs", "/tmp/p.db",
                                       "--seed", "4294967295", "--ad-fill", "none", "--ad-latency=2.5", "--size", "800x450"});
    ASSERT_TRUE(outcome.options) << outcome.error;
    const LaunchOptions& o = *outcome.options;
    EXPECT_TRUE(o.headless && o.drive && o.fullscreen && o.keepLog && o.provingGround);
    EXPECT_EQ(o.prefsFile, std::filesystem::path("/tmp/p.db"));
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.adFill, LaunchOptions::AdFill::None);
    EXPECT_EQ(o.adLatency, 2.5);
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 450);

    // A parse of its own, as --data-dir cannot stand beside --prefs. The latency of 0 is the
    // lowest accepted value; negative ones are refused.
    auto data = CommandLine::parse({"--data-dir", "/tmp/d", "--ad-latency", "0"});
    ASSERT_TRUE(data.options) << data.error;
    EXPECT_EQ(data.options->dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(data.options->adLatency, 0.0);

    // \"2:9\" is the highest set and the highest level accepted, as sets run from 0 to 2 and
    // levels from 0 to 9. --vehicle is accepted here because --autoplay is given with it, and
    // --drive has to stay out of this line.
    auto autoplay = CommandLine::parse({"--autoplay", "2:9", "--vehicle", "4", "--ghost", "--picture", "/tmp/a.png", "--picture-at", "7.5"});
    ASSERT_TRUE(autoplay.options) << autoplay.error;
    EXPECT_EQ(autoplay.options->autoplay, "2:9");
    EXPECT_EQ(autoplay.options->vehicle, 4);
    EXPECT_TRUE(autoplay.options->ghost);
    EXPECT_EQ(autoplay.options->picture, std::filesystem::path("/tmp/a.png"));
    EXPECT_EQ(autoplay.options->pictureAt, 7.5);
    EXPECT_TRUE(autoplay.options->scripted());
    auto soak = CommandLine::parse({"--autoplay", "all", "--soak", "30"});
    ASSERT_TRUE(soak.options) << soak.error;
    EXPECT_EQ(soak.options->soakMinutes, 30.0);
    auto replay = CommandLine::parse({"--replay", "0:0"});
    ASSERT_TRUE(replay.options) << replay.error;
    EXPECT_EQ(replay.options->replay, "0:0");
}

TEST(CommandLine, HelpAndVersionPrintAndExitCleanly) {
    auto help = CommandLine::parse({"--help"});
    EXPECT_FALSE(help.options);
    // Empty options do not mean an error by themselves: status 0 tells a caller that the request
    // was met by printing out, where a refusal carries kUsageError.
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_THAT(help.out, HasSubstr("--drive"));
    auto version = CommandLine::parse({"--version"});
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitStatus, 0);
    // version() returns the bare text, and the parser adds the line end for printing.
    EXPECT_EQ(version.out, CommandLine::version() + "\n");
}

// One refused command line and a piece of text its error must contain: the flag, the offending
// value or part of the explanation.
struct BadLine {
    std::vector<std::string> args;
    const char* mentions;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadLine.
// The quotes keep an empty argument visible: the row with an empty path prints as '--prefs' ''.
void PrintTo(const BadLine& line, std::ostream* os) {
    for (const auto& arg : line.args) *os << "'" << arg << "' ";
}

class CommandLineRefuses : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineRefuses, WithOneLineNamingTheProblemAndStatus2) {
    auto outcome = CommandLine::parse(GetParam().args);
    EXPECT_FALSE(outcome.options);
    EXPECT_EQ(outcome.exitStatus, CommandLine::kUsageError);
    EXPECT_THAT(outcome.error, HasSubstr(GetParam().mentions));
    // Not even a closing line end is allowed in the error, so whoever prints it has to add one.
    EXPECT_THAT(outcome.error, Not(HasSubstr("\n")));
    EXPECT_TRUE(outcome.out.empty());
}

// Rows sit just outside what is accepted: 4294967296 is one more than a 32-bit seed holds, 1e400
// is beyond the range of a double, \"nan\" and \"inf\" read as numbers but are no usable
// durations, and \"0x450\" is a width of 0, not a hexadecimal number. Others lack a value, carry
// text too many, or combine flags wrongly. When a message is reworded, the text expected here has
// to change with it.
INSTANTIATE_TEST_SUITE_P(
    BadFlagsAndValues, CommandLineRefuses,
    ::testing::Values(BadLine{{"--bogus"}, "--bogus"}, BadLine{{"stray"}, "stray"},
                      BadLine{{"--seed", "-1"}, "--seed"}, BadLine{{"--seed", "4294967296"}, "4294967296"},
                      BadLine{{"--seed", "1.5"}, "--seed"}, BadLine{{"--seed", "x"}, "--seed"},
                      BadLine{{"--seed"}, "--seed"}, BadLine{{"--ad-fill", "some"}, "--ad-fill"},
                      BadLine{{"--ad-latency", "-0.5"}, "--ad-latency"}, BadLine{{"--ad-latency", "nan"}, "--ad-latency"},
                      BadLine{{"--ad-latency", "1e400"}, "--ad-latency"}, BadLine{{"--prefs", ""}, "--prefs"},
                      BadLine{{"--prefs", "a", "--data-dir", "b"}, "excludes"},
                      BadLine{{"--autoplay", "3:0"}, "the level set must be from 0 to 2"},
                      BadLine{{"--autoplay", "0:10"}, "the level must be from 0 to 9"},
                      BadLine{{"--autoplay", "everything"}, "SET:LEVEL (such as 0:3) or all"},
                      BadLine{{"--replay", "all"}, "SET:LEVEL (such as 0:3)"},
                      BadLine{{"--autoplay", "all", "--drive"}, "excludes"},
                      BadLine{{"--vehicle", "1"}, "requires --autoplay"},
                      BadLine{{"--soak", "5"}, "requires --autoplay"},
                      BadLine{{"--autoplay", "all", "--soak", "0"}, "expected minutes"},
                      BadLine{{"--autoplay", "all", "--soak", "inf"}, "expected minutes"},
                      BadLine{{"--size", "800"}, "expected WIDTHxHEIGHT"}, BadLine{{"--size", "0x450"}, "expected WIDTHxHEIGHT"},
                      BadLine{{"--size", "800x450x2"}, "expected WIDTHxHEIGHT"}));

}  // namespace
