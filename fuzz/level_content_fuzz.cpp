// The level content files as a designer may leave them: the first byte picks which of the four files the
// rest replaces, the other three are the shipped ones, so that the checks across files are reached too. Any
// text is either read or refused with a LevelContentError of one line; nothing else may escape, crash or trip
// a sanitizer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "gameplay/content/level_content.h"

namespace {

namespace fs = std::filesystem;

const char* fileOf(std::uint8_t choice) {
    constexpr int kFiles = game::LevelContent::kLevelSets + 1;
    const int index = choice % kFiles;
    return index < game::LevelContent::kLevelSets ? game::LevelContent::kWorldFiles[index] : game::LevelContent::kSharedFile;
}

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy of the shipped levels/ in a folder of its own, removed at exit. A replaced file is put back from
// the shipped text held in memory: copying it again could be cut short by the fuzzer's timer signal.
struct ContentCopy {
    fs::path root;
    std::map<std::string, std::string> shipped;

    ContentCopy() {
        std::string name = (fs::temp_directory_path() / "mudtrack-fuzz-XXXXXX").string();
        if (!mkdtemp(name.data())) std::abort();
        root = name;
        const fs::path levels = fs::path(MUDTRACK_CONTENT_DIR) / game::LevelContent::kFolder;
        fs::copy(levels, root / game::LevelContent::kFolder);
        for (const auto& entry : fs::directory_iterator(levels))
            shipped[entry.path().filename().string()] = readWhole(entry.path());
    }
    ~ContentCopy() { fs::remove_all(root); }

    void write(const char* file, const char* data, std::size_t size) const {
        std::ofstream out(root / game::LevelContent::kFolder / file, std::ios::binary | std::ios::trunc);
        out.write(data, static_cast<std::streamsize>(size));
    }
    void restore(const char* file) const {
        const std::string& text = shipped.at(file);
        write(file, text.data(), text.size());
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
    } catch (const game::LevelContentError& e) {
        const std::string_view message = e.what();
        if (std::any_of(message.begin(), message.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            std::abort();
    }
    content.restore(file);
    return 0;
}
