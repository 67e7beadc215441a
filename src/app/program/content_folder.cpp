/*
 * Finds the content folder and says what is wrong with one that cannot be used. besideProgram()
 * runs problem() over the places that placesBeside() lists and takes the first that has none, so a
 * folder found this way meets the same test as one given to problem() directly.
 */
#include "app/program/content_folder.h"

#include <stdexcept>
#include <vector>

namespace app {

namespace {

// Relative to the program's folder, in the order looked in: the build tree's copy, then the installed tree's.
std::vector<std::filesystem::path> placesBeside(const std::filesystem::path& program) {
    const std::filesystem::path folder = program.parent_path();
    return {folder / "content", (folder / MUDTRACK_INSTALLED_CONTENT).lexically_normal()};
}

}  // namespace

std::string ContentFolder::problem(const std::filesystem::path& dir) {
    std::error_code error;
    const auto status = std::filesystem::status(dir, error);
    // A path that does not exist can set the error as well, so this test comes first to give the
    // plainer message.
    if (status.type() == std::filesystem::file_type::not_found) return "'" + dir.string() + "' does not exist";
    if (error) return "'" + dir.string() + "' cannot be used: " + error.message();
    if (!std::filesystem::is_directory(status)) return "'" + dir.string() + "' is not a folder";
    if (!std::filesystem::exists(dir / kSettingsFile, error))
        return "'" + dir.string() + "' is not a content folder: it has no " + kSettingsFile;
    return {};
}

std::filesystem::path ContentFolder::besideProgram(const std::filesystem::path& program) {
    std::string lookedIn;
    for (const std::filesystem::path& place : placesBeside(program)) {
        if (problem(place).empty()) return place;
        lookedIn += (lookedIn.empty() ? "" : ", ") + place.string();
    }
    throw std::runtime_error("found no content folder for " + program.string() + " (looked in " + lookedIn +
                             "); name one with --content DIR");
}

// Linux keeps this link to the running program's file; read_symlink throws when it cannot be read.
std::filesystem::path ContentFolder::runningProgram() { return std::filesystem::read_symlink("/proc/self/exe"); }

}  // namespace app
