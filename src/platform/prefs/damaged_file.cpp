/*
 * Moves a damaged database and its SQLite companions to new names that share one target, picked
 * before the first rename so that the set still matches afterwards.
 */
#include "platform/prefs/damaged_file.h"

#include <chrono>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/prefs/sqlite_database.h"

namespace engine {

namespace {

std::string localTimeStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.string() + std::string(suffix));
}

// Looks at the entry itself, not at what a link points to, so a dangling symbolic link counts as
// taken.
bool isTaken(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
}

// A name whose companions are free too, so no earlier moved-aside set is ever overwritten.
bool isFree(const std::filesystem::path& candidate) {
    if (isTaken(candidate)) return false;
    for (std::string_view suffix : kSqliteCompanionSuffixes) {
        if (isTaken(withSuffix(candidate, suffix))) return false;
    }
    return true;
}

std::filesystem::path freeName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".damaged-" + localTimeStamp();
    std::filesystem::path candidate(base);
    // The first try has no number: if the name ending in 20250131-142530 is taken, the next ones
    // end in 142530-2 and 142530-3.
    for (int n = 2; !isFree(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

std::filesystem::path moveDamagedFileAside(const std::filesystem::path& file) {
    std::filesystem::path target = freeName(file);
    // The main file may be missing while a companion remains; the companion still moves, and the
    // returned name then has no file behind it.
    if (isTaken(file)) std::filesystem::rename(file, target);
    for (std::string_view suffix : kSqliteCompanionSuffixes) {
        if (isTaken(withSuffix(file, suffix))) std::filesystem::rename(withSuffix(file, suffix), withSuffix(target, suffix));
    }
    return target;
}

}  // namespace engine
