#pragma once
// Where the game's content (levels, vehicles, build settings) is: the folder named on the command line, or
// the one beside the program. A build tree has a copy of content/ next to the program; an installed tree
// has it in the data folder of the same prefix (<prefix>/bin/mudtrack reads <prefix>/share/mudtrack).
// So a build reads its own content wherever it is moved or installed, never a source tree's.
#include <filesystem>
#include <string>

namespace app {

class ContentFolder {
public:
    // Every run reads it first, so a folder without it is not a content folder.
    static constexpr const char* kSettingsFile = "settings.toml";
    static constexpr const char* kVehiclesFile = "vehicles.toml";

    // Empty when `dir` is a content folder; else why it is not, for an error line naming it.
    static std::string problem(const std::filesystem::path& dir);

    // The content folder of the program at `program`; throws std::runtime_error naming the places looked
    // in when there is none.
    static std::filesystem::path besideProgram(const std::filesystem::path& program);

    // The file of the running program, symbolic links resolved.
    static std::filesystem::path runningProgram();
};

}  // namespace app
