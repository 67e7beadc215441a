#pragma once
// A file's bytes mapped read-only into memory: only the pages something reads become resident, where
// reading the file whole keeps all of it. A font is megabytes of glyphs of which the game draws a few
// dozen.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

class MappedFile {
public:
    // Throws std::runtime_error, `problem` and then the system's reason, when the file cannot be opened
    // or mapped; an empty file maps to no bytes.
    MappedFile(const std::filesystem::path& file, const std::string& problem);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine
