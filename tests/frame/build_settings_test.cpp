// The shipped settings file is valid, and a broken one is refused with its line and key.
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "frame/build_settings.h"

using game::BuildSettings;
using game::SettingsError;

namespace {

std::string shipped() {
    std::ifstream in(std::string(MUDTRACK_CONTENT_DIR) + "/settings.toml");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(BuildSettingsTest, TheShippedFileLoads) {
    BuildSettings s = BuildSettings::load(std::string(MUDTRACK_CONTENT_DIR) + "/settings.toml");
    EXPECT_EQ(s.app.productName, "Mudtrack");
    EXPECT_EQ(s.app.otherGames.size(), 2u);
    EXPECT_EQ(s.storePage(s.app.applicationId), "https://play.mudtrack.example/store/apps/details?id=com.mudtrack.offroad");
    EXPECT_EQ(s.secondaryAds.rewarded, "rewardedVideo");
}

TEST(BuildSettingsTest, ABrokenFileIsRefusedNamingWhereAndWhat) {
    struct Case {
        std::string text;
        const char* message;
    };
    const std::string good = shipped();
    const Case cases[] = {
        {replaced(good, "web_address = \"https://play.mudtrack.example\"", "web_address = \"http://x\""),
         "settings.toml:5: [store] web_address: expected an https:// address"},
        {replaced(good, "banner = \"mt-app-pub-4716021930485712/1100000001\"", "banner = 12"),
         "[primary_ads] banner: expected a string"},
        {replaced(good, "test_device_id = \"5D3F0E7A9C2B41D8A6E0F3B7C91D2E48\"", "test_device_id = \"abc\""),
         "[primary_ads] test_device_id: expected 32 upper-case hexadecimal digits"},
        {replaced(good, "game_id = \"5188201\"\n", ""), "[secondary_ads] has no key 'game_id'"},
        {replaced(good, "other_games = [\"com.mudtrack.towtruck\", \"com.mudtrack.snowplough\"]", "other_games = []"),
         "[app] other_games: expected a list of 2"},
        {replaced(good, "[store]", "[store"), "settings.toml:4:"},
        {"", "missing table [store]"},
    };
    for (const Case& c : cases) {
        try {
            BuildSettings::parse(c.text, "content/settings.toml");
            ADD_FAILURE() << "accepted a file that should fail with: " << c.message;
        } catch (const SettingsError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
        }
    }
    EXPECT_THROW(BuildSettings::load("/nonexistent/settings.toml"), SettingsError);
}

}  // namespace
