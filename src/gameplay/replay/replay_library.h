#pragma once
// The best run of each level, kept as a replay file per level in the data folder beside the preferences
// (or only in memory, for a run with no such folder). A level's file is read when its best run is first
// asked for (its ghost race, a replay played back, a finished run to compare), never all at start. A file
// that cannot be used (damaged, from another version, too large to hold) is ignored with one warning, and a
// better run replaces it.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "gameplay/replay/replay.h"

namespace engine {
class Log;
}

namespace game {

class ReplayLibrary {
public:
    ReplayLibrary(std::optional<std::filesystem::path> folder, engine::Log& log);

    // The best finished run kept of that level, or null.
    const Replay* best(int levelSet, int level);
    // Keeps `run` when it is finished and faster than the best kept of its level; true when it was kept.
    // A file that cannot be written is reported as a warning; the run is still kept for this session.
    bool offer(const Replay& run);

    std::optional<std::filesystem::path> fileOf(int levelSet, int level) const;

private:
    using Level = std::pair<int, int>;

    void warnOnce(const Level& level, const std::filesystem::path& file, const std::string& why);

    std::optional<std::filesystem::path> folder_;
    engine::Log& log_;
    std::map<Level, std::optional<Replay>> loaded_;  // what each level's file held, once it was read
    std::set<Level> warned_;
};

}  // namespace game
