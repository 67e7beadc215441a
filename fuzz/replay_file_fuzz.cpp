// A kept best run as the disk may hand it back: any bytes are either read as a replay or refused with a
// ReplayFileError; nothing else may escape, crash or trip a sanitizer. Most inputs get a correct check line
// added at their end, so that the records behind it are read rather than refused at the check.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gameplay/replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses: odd, the bytes as they are (damage and cut-short files); even, a checked body.
    const bool raw = data[0] & 1;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const game::Replay replay = game::ReplayFile::decode(raw ? body : game::ReplayFile::sealed(body));
        // What is read writes back to a file that reads the same.
        const std::string again = game::ReplayFile::encode(replay);
        if (game::ReplayFile::encode(game::ReplayFile::decode(again)) != again) __builtin_trap();
    } catch (const game::ReplayFileError&) {
    }
    return 0;
}
