// Reading a font file: the game's own font loads, and a file that is missing or is no font is refused
// naming it, before anything reads past its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "platform/render/font.h"
#include "platform/render/renderer_options.h"

namespace {

namespace fs = std::filesystem;

TEST(Font, TheGamesFontHasItsLettersAndABadFileIsRefusedNamingIt) {
    const engine::Font font(engine::RendererOptions{}.fontFile);
    EXPECT_TRUE(font.hasGlyph('A'));
    EXPECT_FALSE(font.hasGlyph(0x10FFFD));

    const fs::path folder = fs::temp_directory_path() / ("mudtrack_font_test_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    };
    const struct {
        fs::path file;
        const char* says;
    } cases[] = {
        {folder / "missing.ttf", "cannot open the font"},
        {folder, "cannot open the font"},
        {write("empty.ttf", ""), "is not a TrueType font"},
        {write("short.ttf", std::string("\0\1\0\0\0\1", 6)), "is not a TrueType font"},
        // A header that promises 255 tables in a file with room for none.
        {write("directory.ttf", std::string("\0\1\0\0\0\xff\0\0\0\0\0\0", 12)), "is not a TrueType font"},
        {write("text.ttf", std::string(64, 'x')), "is not a TrueType font"},
    };
    for (const auto& c : cases) {
        try {
            engine::Font bad(c.file);
            ADD_FAILURE() << c.file << " was taken for a font";
        } catch (const std::runtime_error& fault) {
            const std::string what = fault.what();
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_NE(what.find(c.file.string()), std::string::npos) << what;
        }
    }
    fs::remove_all(folder);
}

}  // namespace
