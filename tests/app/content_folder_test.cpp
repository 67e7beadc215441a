// Which folder a program plays with: the build tree's copy of content/ beside it, a folder named on the
// command line, and a clear refusal of anything that is not a content folder.
#include <gmock/gmock.h>

#include <fstream>

#include "app/program/command_line.h"
#include "app/program/content_folder.h"
#include "support/temp_dir.h"

using app::CommandLine;
using app::ContentFolder;
using ::testing::HasSubstr;

namespace {

// Builds small folder trees in a temporary directory and looks up content in them, beside a
// program's path or through the --content flag. What makes a folder count as content is the
// settings file written here, so the refusal tests use folders without it. The program itself is
// never created: the lookup needs just its path.
void makeContent(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / ContentFolder::kSettingsFile) << "# settings\n";
}

TEST(ContentFolderTest, AProgramInABuildTreePlaysWithTheCopyBesideIt) {
    TempDir tree;
    makeContent(tree / "build/content");
    EXPECT_EQ(ContentFolder::besideProgram(tree / "build/mudtrack"), tree / "build/content");
}

TEST(ContentFolderTest, AProgramWithNoContentBesideItNamesThePlacesItLookedIn) {
    TempDir tree;
    std::filesystem::create_directories(tree / "bin/content");  // a folder without settings is not content
    try {
        ContentFolder::besideProgram(tree / "bin/mudtrack");
        // Reached only when nothing was thrown. Without it the test would pass although a folder
        // had been accepted, because the checks on the message sit in the catch block.
        ADD_FAILURE() << "found content where there is none";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr((tree / "bin/content").string()));
        // The second place lies beside the program's own folder: for a program in bin it is
        // share/mudtrack under the same parent.
        EXPECT_THAT(e.what(), HasSubstr((tree / "share/mudtrack").string()));
        EXPECT_THAT(e.what(), HasSubstr("--content DIR"));
    }
}

TEST(ContentFolderTest, TheContentFlagTakesAContentFolderAndRefusesAnythingElse) {
    TempDir tree;
    makeContent(tree / "mine");
    std::ofstream(tree / "file.toml") << "";
    auto good = CommandLine::parse({"--content", (tree / "mine").string()});
    ASSERT_TRUE(good.options) << good.error;
    EXPECT_EQ(good.options->contentDir, tree / "mine");
    EXPECT_FALSE(CommandLine::parse(std::vector<std::string>{}).options->contentDir);

    // Each row gets one step further than the row before: no path, a path to nothing, a file in
    // place of a folder, and a folder without settings. The last is the tree's root, which shows
    // that the content folder \"mine\" inside it does not make it one.
    const struct {
        std::string dir;
        const char* why;
    } bad[] = {
        {"", "needs a path"},
        {(tree / "absent").string(), "does not exist"},
        {(tree / "file.toml").string(), "is not a folder"},
        {tree.path().string(), "it has no settings.toml"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.dir);
        auto outcome = CommandLine::parse({"--content", c.dir});
        EXPECT_FALSE(outcome.options);
        EXPECT_EQ(outcome.exitStatus, CommandLine::kUsageError);
        EXPECT_THAT(outcome.error, HasSubstr("--content: "));
        EXPECT_THAT(outcome.error, HasSubstr(c.why));
    }
}

}  // namespace
