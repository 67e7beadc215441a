#pragma once
// Replays on disk: a text file, one record a line, numbers written exactly (hexadecimal floats), ending in
// a check line over everything before it. Written atomically (a temporary file beside it, synced, then
// renamed over it), so that a crash mid-write leaves the old file whole.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "gameplay/replay/replay.h"

namespace game {

// A file that cannot be used: damaged, cut short, or from another version of the game.
class ReplayFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ReplayFile {
public:
    static std::string encode(const Replay& replay);
    // `body` (every line but the last) with the check line that ends a file.
    static std::string sealed(const std::string& body);
    // Throws ReplayFileError saying what is wrong (and on which line).
    static Replay decode(const std::string& text);

    // Throws ReplayFileError naming the file when it cannot be read or written.
    static Replay read(const std::filesystem::path& file);
    static void write(const std::filesystem::path& file, const Replay& replay);
};

}  // namespace game
