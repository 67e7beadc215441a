// The shipped settings file is valid, every value is checked against its form whatever its length, and a
// broken or unreadable file is refused naming where and what.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "frame/build_settings.h"
#include "support/temp_dir.h"

using game::BuildSettings;
using game::SettingsError;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Checks the settings loader by altering known-good input. The text of the shipped file is read, a
// value or a line is swapped in memory, and the result goes to BuildSettings::parse, which has to
// accept it or throw a SettingsError whose text is then checked. BuildSettings::load is called
// only where the file on disk matters: for the shipped file itself and for paths that cannot be
// read. The expected messages hold line numbers of the shipped file, such as 5 for web_address and
// 30 for game_id, so adding or removing a line above those keys means changing the numbers here
// too.
const std::string kShippedFile = std::string(MUDTRACK_CONTENT_DIR) + "/settings.toml";

// A file that cannot be opened yields an empty string, not an exception, so it shows up as a
// failed search in the helpers below.
std::string shipped() {
    std::ifstream in(kShippedFile);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes the first occurrence only, and works on its own copy, so one good text can serve many
// cases. If `from` is absent, the expectation records which text was sought and the replace then
// throws std::out_of_range, as npos lies past the end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The shipped file with one key's value replaced by `tomlValue`, written as it would appear in the file.
std::string withValue(const std::string& key, const std::string& tomlValue) {
    // Read afresh on each call, so a replacement made for one case cannot leak into the next.
    std::string text = shipped();
    // The leading line break ties the match to the start of a line, so a longer key that merely
    // ends in this one is not taken for it. Where two tables hold the same key, the first one in
    // the file is changed.
    auto start = text.find("\n" + key + " = ");
    EXPECT_NE(start, std::string::npos) << key;
    // Steps over the line break, the key and the three characters of " = ". For "banner" that is 6
    // + 4 = 10 characters, which leaves start on the first character of the value.
    start += key.size() + 4;
    // The old value runs to the end of its line, so a list on one line is replaced whole, and the
    // line count stays the same as long as the new value has no line break.
    return text.replace(start, text.find('\n', start) - start, tomlValue);
}

// Adds the quotes but escapes nothing. Values that need a TOML escape, a literal string or a list
// are therefore written out as raw strings in the tables.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

TEST(BuildSettingsTest, TheShippedFileLoads) {
    BuildSettings s = BuildSettings::load(kShippedFile);
    EXPECT_EQ(s.app.productName, "Mudtrack");
    EXPECT_EQ(s.app.otherGames.size(), 2u);
    EXPECT_EQ(s.storePage(s.app.applicationId), "https://play.mudtrack.example/store/apps/details?id=com.mudtrack.offroad");
    EXPECT_EQ(s.secondaryAds.rewarded, "rewardedVideo");
    EXPECT_EQ(s.simulatedAds.interstitialCapSeconds, 60);
}

TEST(BuildSettingsTest, EachValueMustHaveItsFormFromStartToEnd) {
    struct Case {
        const char* key;
        // Strings carry their own quotes and numbers stand bare, which lets a row give a value of
        // the wrong type, such as "60" in quotes for a number of seconds.
        std::string value;  // as written in the file
        bool accepted;
    };
    // Rows come in pairs on either side of a limit: 80 and 81 letters for a name, 64 and 65 for a
    // keyword, 12 and 13 digits for a game id, 3600 and 3601 seconds. Others put one bad character
    // at the start, in the middle or at the end, so a check that matches only part of the value
    // fails here. The nan row is valid TOML and a number, so the range check has to refuse it.
    const Case cases[] = {
        {"web_address", quoted("https://a"), true},
        {"web_address", quoted("https://play.x-y.example:8080/a/b_c~%20-.html"), true},
        {"web_address", quoted("https://a:8080"), true},
        {"web_address", quoted("https://a/"), true},
        {"web_address", quoted("https://"), false},
        {"web_address", quoted("http://a"), false},
        {"web_address", quoted("https://a:"), false},
        {"web_address", quoted("https://a:80x"), false},
        {"web_address", quoted("https://a b"), false},
        {"web_address", quoted("https://a/?q=1"), false},
        {"privacy_policy", quoted(" https://a"), false},
        {"application_id", quoted("com.a"), true},
        {"application_id", quoted("a.b_1.c9"), true},
        {"application_id", quoted("com"), false},
        {"application_id", quoted("com."), false},
        {"application_id", quoted(".com.a"), false},
        {"application_id", quoted("com..a"), false},
        {"application_id", quoted("Com.a"), false},
        {"application_id", quoted("com.1a"), false},
        {"application_id", quoted("com.a-b"), false},
        {"other_games", R"(["com.a", "com.b"])", true},
        {"other_games", R"(["com.a", "com"])", false},
        {"product_name", quoted(std::string(80, 'n')), true},
        {"product_name", quoted("Mudtrack \u00c4"), true},
        {"product_name", quoted(std::string(81, 'n')), false},
        {"product_name", quoted(""), false},
        {"developer_account", R"("a\tb")", false},
        {"banner", quoted("mt-app-pub-0123456789012345/0123456789"), true},
        {"banner", quoted("mt-app-pub-012345678901234/0123456789"), false},
        {"banner", quoted("mt-app-pub-0123456789012345/012345678"), false},
        {"banner", quoted("mt-app-pub-0123456789012345/01234567890"), false},
        {"banner", quoted("mtapp-pub-0123456789012345/0123456789"), false},
        {"banner", quoted("-app-pub-0123456789012345/0123456789"), false},
        {"banner", quoted("mt-App-pub-0123456789012345/0123456789"), false},
        {"test_device_id", quoted("0123456789ABCDEF0123456789ABCDEF"), true},
        {"test_device_id", quoted("0123456789ABCDEF0123456789ABCDE"), false},
        {"test_device_id", quoted("0123456789abcdef0123456789abcdef"), false},
        {"request_keyword", quoted("a b_c-1"), true},
        {"request_keyword", quoted(std::string(64, 'k')), true},
        {"request_keyword", quoted(std::string(65, 'k')), false},
        {"request_keyword", quoted("a!"), false},
        {"rewarded", quoted(""), false},
        {"game_id", quoted("1"), true},
        {"game_id", quoted("123456789012"), true},
        {"game_id", quoted("1234567890123"), false},
        {"game_id", quoted("12a"), false},
        {"interstitial_cap_seconds", "0", true},
        {"interstitial_cap_seconds", "90.5", true},
        {"interstitial_cap_seconds", "3600", true},
        {"interstitial_cap_seconds", "-1", false},
        {"interstitial_cap_seconds", "3601", false},
        {"interstitial_cap_seconds", "nan", false},
        {"interstitial_cap_seconds", quoted("60"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // The rest of the file stays as shipped and valid, so the outcome hangs on this one value.
        std::string text = withValue(c.key, c.value);
        if (c.accepted) {
            EXPECT_NO_THROW(BuildSettings::parse(text, "settings.toml"));
        } else {
            EXPECT_THROW(BuildSettings::parse(text, "settings.toml"), SettingsError);
        }
    }
}

TEST(BuildSettingsTest, AVeryLongValueIsRefusedQuotingOnlyItsStart) {
    // Long enough that a matcher which recurses once per character could run out of stack instead
    // of refusing the value.
    const std::string tail(30000, 'a');
    const struct {
        const char* key;
        std::string value;
        const char* form;
    } cases[] = {
        {"web_address", "https://" + tail + " ", "an https:// address"},
        {"privacy_policy", "https://x/" + tail + "?", "an https:// address"},
        {"application_id", "com." + tail + "-", "an application id"},
        {"product_name", tail, "a name"},
        {"request_keyword", tail, "a keyword"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        try {
            BuildSettings::parse(withValue(c.key, quoted(c.value)), "settings.toml");
            ADD_FAILURE() << "accepted a value of " << c.value.size() << " characters";
        } catch (const SettingsError& e) {
            const std::string message = e.what();
            // The dot stands between the table's name and the key. The form is matched only as far
            // as the row gives it, so "an application id" also fits the longer wording that goes
            // on with an example.
            EXPECT_THAT(message, HasSubstr(std::string(".") + c.key + ": expected " + c.form));
            // The quote holds the first 100 bytes, and the full size follows, so web_address ends
            // in "... (30009 bytes)".
            EXPECT_THAT(message, HasSubstr("got \"" + c.value.substr(0, 100) + "\"... (" +
                                           std::to_string(c.value.size()) + " bytes)"));
            // Bounds the message as a whole: the 100 quoted bytes plus the place, the key and the
            // expected form.
            EXPECT_LT(message.size(), 300u);
        }
    }
}

TEST(BuildSettingsTest, AQuotedBadValueStaysOnOneLineAndWholeCharacters) {
    try {
        // The raw string hands TOML the two characters \n, which its parser turns into a real line
        // break. The error has to turn that break back into \n to stay on one line.
        BuildSettings::parse(withValue("developer_account", R"("Mud\ntrack")"), "settings.toml");
        ADD_FAILURE() << "accepted a name with a line break";
    } catch (const SettingsError& e) {
        EXPECT_THAT(e.what(), HasSubstr(R"(got "Mud\ntrack")"));
    }
    // 99 letters then a two-byte character: the quote stops before it rather than inside it.
    const std::string value = std::string(99, 'n') + "\u00c4" + std::string(10, 'n');
    // The value is 99 + 2 + 10 = 111 bytes, over the limit of 80. The two-byte character takes
    // bytes 100 and 101, so a plain cut at 100 would leave half of it in the message.
    try {
        BuildSettings::parse(withValue("product_name", quoted(value)), "settings.toml");
        ADD_FAILURE() << "accepted a name of " << value.size() << " bytes";
    } catch (const SettingsError& e) {
        EXPECT_THAT(e.what(), HasSubstr("got \"" + std::string(99, 'n') + "\"..."));
    }
}

// Every error is one line, however odd the value or key it quotes.
TEST(BuildSettingsTest, ABadValueIsQuotedEscapedOnOneLine) {
    const struct {
        const char* key;
        const char* value;    // as written in the file
        const char* message;  // the whole error
    } cases[] = {
        {"developer_account", R"("Mud\ntrack")",
         R"(settings.toml:6: store.developer_account: expected a name, got "Mud\ntrack")"},
        {"developer_account", R"("Mud\ttrack")",
         R"(settings.toml:6: store.developer_account: expected a name, got "Mud\ttrack")"},
        {"product_name", R"("\u001B]0;Mudtrack\u0007")",
         R"(settings.toml:11: app.product_name: expected a name, got "\x1b]0;Mudtrack\x07")"},
        {"privacy_policy", R"("https://a/\u2028\u007F")",
         R"(settings.toml:7: store.privacy_policy: expected an https:// address, got "https://a/\u2028\x7f")"},
        {"web_address", R"("https://a\"b")",
         R"(settings.toml:5: store.web_address: expected an https:// address, got "https://a\"b")"},
        {"game_id", R"('12\3')",
         R"(settings.toml:30: secondary_ads.game_id: expected a numeric game id, got "12\\3")"},
        {"other_games", R"(["com.a", "com.b\r"])",
         R"(settings.toml:12: app.other_games[1]: expected an application id like com.maker.game, got "com.b\r")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        try {
            BuildSettings::parse(withValue(c.key, c.value), "settings.toml");
            ADD_FAILURE() << "accepted";
        } catch (const SettingsError& e) {
            // The std::string makes this a comparison of text; two plain character pointers would
            // be compared by address.
            EXPECT_EQ(e.what(), std::string(c.message));
        }
    }
}

// A misspelt or stray key or table is refused where it stands, not taken for the one it was meant to be.
TEST(BuildSettingsTest, AnUnknownKeyOrTableIsRefusedNamingIt) {
    const std::string good = shipped();
    const int end = static_cast<int>(std::count(good.begin(), good.end(), '\n')) + 1;  // the line after the file
    const std::string atEnd = "settings.toml:" + std::to_string(end);
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {replaced(good, "web_address =", "web_adress ="), "settings.toml:5: store.web_adress: unknown key"},
        {good + "interstitial_cap_secs = 30\n", atEnd + ": simulated_ads.interstitial_cap_secs: unknown key"},
        {good + "[tertiary_ads]\ngame_id = \"1\"\n", atEnd + ": tertiary_ads: unknown key"},
        {good + "[store.mirror]\n", atEnd + ": store.mirror: unknown key"},
        {"region = \"eu\"\n" + good, "settings.toml:1: region: unknown key"},
        {good + "\"re\\ngion\" = 1\n", atEnd + R"(: simulated_ads."re\ngion": unknown key)"},
        // The first in the file is the one named, whatever the order of the names.
        {replaced(good + "aaa = 1\n", "[app]", "[app]\nzzz = 1"), "settings.toml:10: app.zzz: unknown key"},
    };
    for (const auto& c : cases) {
        try {
            BuildSettings::parse(c.text, "settings.toml");
            ADD_FAILURE() << "accepted a file that should fail with: " << c.message;
        } catch (const SettingsError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST(BuildSettingsTest, ABrokenFileIsRefusedNamingWhereAndWhat) {
    struct Case {
        std::string text;
        const char* message;
    };
    const std::string good = shipped();
    const Case cases[] = {
        {replaced(good, "web_address = \"https://play.mudtrack.example\"", "web_address = \"http://x\""),
         "settings.toml:5: store.web_address: expected an https:// address, got \"http://x\""},
        {replaced(good, "banner = \"mt-app-pub-4716021930485712/1100000001\"", "banner = 12"),
         "primary_ads.banner: expected an ad unit id like xx-app-pub-0000000000000000/0000000000, got a number"},
        {replaced(good, "test_device_id = \"5D3F0E7A9C2B41D8A6E0F3B7C91D2E48\"", "test_device_id = \"abc\""),
         "primary_ads.test_device_id: expected 32 upper-case hexadecimal digits, got \"abc\""},
        {replaced(good, "game_id = \"5188201\"\n", ""), "settings.toml:29: secondary_ads.game_id: missing"},
        {replaced(good, "other_games = [\"com.mudtrack.towtruck\", \"com.mudtrack.snowplough\"]", "other_games = []"),
         "app.other_games: expected a list of 2 application ids, got 0"},
        {replaced(good, "[store]", "[store"), "settings.toml:4:"},
        // The parser quotes the character it stumbled on as it is; a line separator is written out.
        {replaced(good, "product_name = \"Mudtrack\"", "product_name = \"Mud\\\u2028\""),
         "settings.toml:11:21: Error while parsing string: unknown escape sequence '\\\\u2028'"},
        {"", "settings.toml:1: store: missing"},
    };
    for (const Case& c : cases) {
        try {
            BuildSettings::parse(c.text, "content/settings.toml");
            ADD_FAILURE() << "accepted a file that should fail with: " << c.message;
        } catch (const SettingsError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(BuildSettingsTest, AFileThatCannotBeReadSaysSoNamingIt) {
    TempDir dir;
    const std::filesystem::path fifo = dir / "fifo.toml";
    // Opening a FIFO for reading normally waits until something opens it for writing, so the
    // loader has to look at the kind of file first or this test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::filesystem::path file;
        const char* why;
    } cases[] = {
        {dir.path(), "a folder"},
        {fifo, "not a regular file"},
        {"/dev/null", "not a regular file"},
        {dir / "absent.toml", "No such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            BuildSettings::load(c.file);
            ADD_FAILURE() << "loaded settings from it";
        } catch (const SettingsError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.file.string() + ": cannot be read: "));
            EXPECT_THAT(e.what(), HasSubstr(c.why));
            // Reading /dev/null gives an empty text, which parse would report as a missing store
            // table. This keeps an unreadable file from being described as an incomplete one.
            EXPECT_THAT(e.what(), Not(HasSubstr(": missing")));
        }
    }
}

}  // namespace
