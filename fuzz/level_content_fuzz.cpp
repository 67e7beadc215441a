// The level content files as a designer may leave them: the first byte picks which of the four files the
// rest replaces, the other three are the shipped ones, so that the checks across files are reached too. Any
// text is either read or refused with a LevelContentError; nothing else may escape, crash or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gameplay/level_content.h"

namespace {

namespace fs = std::filesystem;

const char* fileOf(std::uint8_t choice) {
    constexpr int kFiles = game::LevelContent::kLevelSets + 1;
    const int index = choice % kFiles;
    return index < game::LevelContent::kLevelSets ? game::LevelContent::kWorldFiles[index] : game::LevelContent::kSharedFile;
}

// A copy of the shipped levels/ in a folder of its own, removed at exit.
struct ContentCopy {
    fs::path root;

    ContentCopy() {
        std::string name = (fs::temp_directory_path() / "mudtrack-fuzz-XXXXXX").string();
        if (!mkdtemp(name.data())) std::abort();
        root = name;
        fs::copy(fs::path(MUDTRACK_CONTENT_DIR) / game::LevelContent::kFolder, root / game::LevelContent::kFolder);
    }
    ~ContentCopy() { fs::remove_all(root); }

    void write(const char* file, const char* data, std::size_t size) const {
        std::ofstream out(root / game::LevelContent::kFolder / file, std::ios::binary | std::ios::trunc);
        out.write(data, static_cast<std::streamsize>(size));
    }
    void restore(const char* file) const {
        fs::copy_file(fs::path(MUDTRACK_CONTENT_DIR) / game::LevelContent::kFolder / file,
                      root / game::LevelContent::kFolder / file, fs::copy_options::overwrite_existing);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ContentCopy content;
    if (size == 0) return 0;
    const char* file = fileOf(data[0]);
    content.write(file, reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        (void)game::LevelContent::load(content.root);
    } catch (const game::LevelContentError&) {
    }
    content.restore(file);
    return 0;
}
