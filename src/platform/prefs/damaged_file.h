#pragma once
// Moving a damaged database out of the way without losing it, so the player (or we) can still look at it.
#include <filesystem>

namespace engine {

// Renames `file` to "<file>.damaged-<YYYYmmdd-HHMMSS>" (local time; "-2", "-3"... when taken) and its
// -wal, -shm and -journal companions alongside, so the moved set still opens as one database.
// Returns the new name of `file`; throws std::filesystem::filesystem_error when a rename fails.
std::filesystem::path moveDamagedFileAside(const std::filesystem::path& file);

}  // namespace engine
