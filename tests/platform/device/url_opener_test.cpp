// Links the game opens: recorded in order, refused when unsafe, and handed to xdg-open as one argument.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/device/url_opener.h"
#include "support/recording_log.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using engine::UrlOpener;
using testing::HasSubstr;

namespace {

// Opens links through an opener and compares what it recorded, what it launched and what it
// logged. Most tests use a launcher that only stores the link, or one that throws. The xdg-open
// tests start a real process instead, with PATH deciding which program is found, and the result
// comes back through a file that program writes.
class UrlOpenerTest : public testing::Test {
protected:
    RecordingLog log;
    std::vector<std::string> launched;
    UrlOpener opener{log.log, [this](const std::string& url) { launched.push_back(url); }};
};

TEST_F(UrlOpenerTest, OpensAndRecordsWebLinksInOrder) {
    const std::vector<std::string> urls{
        "https://example.com/game", "http://example.com/a b?x=1&y='2'", "HTTPS://EXAMPLE.COM/LOUD",
        "https://example.com/privacy", "https://example.com/game",
    };
    for (const std::string& url : urls) opener.open(url);
    EXPECT_EQ(opener.opened(), urls);
    EXPECT_EQ(launched, urls);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(UrlOpenerTest, RefusesAnythingButPlainWebLinks) {
    // The last entry gives its length, 20 characters of link, the NUL and 4 of tail, because
    // building it from the literal alone would stop at the NUL and leave an acceptable link.
    const std::vector<std::string> refused{
        "market://details?id=game", "file:///etc/passwd", "javascript:alert(1)", "", "https://",
        " https://example.com", "-https://example.com", "httpx://example.com",
        "https://example.com/\nwarning: forged line", "https://example.com/\r", "https://example.com/\x7f",
        std::string("https://example.com/\0tail", 25),
    };
    for (const std::string& url : refused) {
        log.lines.clear();
        opener.open(url);
        ASSERT_EQ(log.warnings().size(), 1u) << url;
        EXPECT_THAT(log.warnings()[0], HasSubstr("not opening link"));
        // A refused link may itself contain line breaks, and its warning must still be a single
        // line.
        EXPECT_THAT(log.warnings()[0], testing::Not(testing::ContainsRegex("[\n\r]")));
    }
    EXPECT_TRUE(opener.opened().empty());
    EXPECT_TRUE(launched.empty());
}

TEST_F(UrlOpenerTest, ALaunchFailureIsAWarningNotACrash) {
    UrlOpener failing(log.log, [](const std::string&) { throw std::runtime_error("no browser here"); });
    failing.open("https://example.com/");
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], HasSubstr("https://example.com/"));
    EXPECT_THAT(log.warnings()[0], HasSubstr("no browser here"));
}

TEST(UrlOpenerWithoutLauncher, OnlyRecords) {
    RecordingLog log;
    UrlOpener opener(log.log);
    opener.open("https://example.com/");
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.com/"});
    EXPECT_TRUE(log.lines.empty());
}

// Polls for the file for about ten seconds, since the launched program runs on its own schedule.
// If the file never appears the result is an empty string, which fails the caller's comparison.
std::string waitForFile(const std::filesystem::path& file) {
    for (int tries = 0; tries < 1000 && !std::filesystem::exists(file); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A stand-in xdg-open found through PATH, the way the real one is, that writes down its arguments.
TEST(UrlOpenerXdgOpen, PassesTheLinkAsExactlyOneArgumentWithoutAShell) {
    TempDir dir;
    const std::filesystem::path script = dir / "xdg-open";
    // The script writes the argument count and then each argument to args.tmp, and renames it to
    // args only when done. The waiting test looks only for existence, so writing args directly
    // could let it read half a file. The temporary stream closes at the end of the statement,
    // before the script is run.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "{ printf '%s\\n' \"$#\"; printf '%s\\n' \"$@\"; } > '" << (dir / "args.tmp").string()
                          << "'\nmv '" << (dir / "args.tmp").string() << "' '" << (dir / "args").string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ScopedEnv path("PATH", (dir.path().string() + ":/usr/bin:/bin").c_str());

    RecordingLog log;
    UrlOpener opener(log.log, UrlOpener::xdgOpen());
    // A shell would split this at the spaces, run touch after the semicolon and expand $(id).
    // Passed as one argument it arrives unchanged, with a count of 1 and no extra file.
    const std::string url = "https://example.com/a b?q=\"x\"&r='y';touch " + (dir / "pwned").string() + ";$(id)";
    opener.open(url);

    EXPECT_EQ(waitForFile(dir / "args"), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_TRUE(log.lines.empty());
}

TEST(UrlOpenerXdgOpen, AMissingXdgOpenIsAWarning) {
    TempDir empty;
    // PATH names just an empty directory, so the lookup fails even on a machine that has xdg-open.
    ScopedEnv path("PATH", empty.path().c_str());
    RecordingLog log;
    UrlOpener opener(log.log, UrlOpener::xdgOpen());
    opener.open("https://example.com/");
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], HasSubstr("cannot start xdg-open"));
}

}  // namespace
