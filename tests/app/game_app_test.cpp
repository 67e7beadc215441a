// What the composition root refuses to start with.
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "app/program/game_app.h"
#include "support/temp_dir.h"

namespace {

// Spoils one value in a copy of the shipped settings and expects the app's constructor to throw.
// The other lines stay as shipped, so the 11 in the expected message is where the key stands in
// that file and moves with lines added above it.
TEST(GameAppTest, ABadBuildSettingsFileStopsStartUpNamingTheFileLineAndKey) {
    std::ifstream shipped(std::string(MUDTRACK_CONTENT_DIR) + "/settings.toml");
    std::ostringstream text;
    text << shipped.rdbuf();
    std::string broken = text.str();
    const std::string key = "product_name = \"Mudtrack\"";
    // Without the key, `replace` would throw on `npos` instead of failing here.
    ASSERT_NE(broken.find(key), std::string::npos);
    broken.replace(broken.find(key), key.size(), "product_name = 7");

    TempDir dir;
    app::LaunchOptions options;
    options.drive = options.headless = true;
    options.contentDir = dir.path();
    std::ofstream(dir / "settings.toml") << broken;
    try {
        app::GameApp game(options);
        ADD_FAILURE() << "started with a broken settings file";
    } catch (const game::SettingsError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr((dir / "settings.toml").string() + ":11: app.product_name: expected a name, got a number"));
    }
}

}  // namespace
