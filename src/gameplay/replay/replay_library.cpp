/*
 * Keeps the fastest finished run of each level in memory and mirrors it to a file. `best` fills a
 * level's entry from disk the first time it is asked for, and `offer` goes through `best`, so that
 * a new run is compared with the one on file even when nothing has loaded it yet.
 */
#include "gameplay/replay/replay_library.h"

#include <new>

#include "gameplay/replay/replay_file.h"
#include "platform/engine/log.h"

namespace game {

ReplayLibrary::ReplayLibrary(std::optional<std::filesystem::path> folder, engine::Log& log)
    : folder_(std::move(folder)), log_(log) {}

std::optional<std::filesystem::path> ReplayLibrary::fileOf(int levelSet, int level) const {
    if (!folder_) return std::nullopt;
    return *folder_ / ("best_run_" + std::to_string(levelSet) + "_" + std::to_string(level) + ".replay");
}

void ReplayLibrary::warnOnce(const Level& level, const std::filesystem::path& file, const std::string& why) {
    if (warned_.insert(level).second) log_.warning("Replays: " + file.string() + " is ignored: " + why);
}

const Replay* ReplayLibrary::best(int levelSet, int level) {
    const Level key{levelSet, level};
    auto it = loaded_.find(key);
    if (it == loaded_.end()) {
        std::optional<Replay> kept;
        const auto file = fileOf(levelSet, level);
        std::error_code missing;
        if (file && std::filesystem::exists(*file, missing)) {
            try {
                Replay replay = ReplayFile::read(*file);
                // The file's name alone does not decide: a replay renamed to another level's file
                // would otherwise stand as that level's best.
                if (replay.levelSet != levelSet || replay.level != level || replay.finishMs < 0)
                    throw ReplayFileError("it holds no finished run of this level");
                kept = std::move(replay);
            } catch (const std::bad_alloc&) {
                warnOnce(key, *file, "its records do not fit in memory");
            } catch (const std::exception& e) {
                warnOnce(key, *file, e.what());
            }
        }
        // An empty result is stored too, so a missing or refused file is not looked for again. The
        // pointer returned below leads into this map, whose entries stay in place, and sees the
        // new run once `offer` replaces it.
        it = loaded_.emplace(key, std::move(kept)).first;
    }
    return it->second ? &*it->second : nullptr;
}

bool ReplayLibrary::offer(const Replay& run) {
    if (run.finishMs < 0) return false;
    const Replay* kept = best(run.levelSet, run.level);
    // Equal times keep the older run: 61200 ms does not replace 61200 ms.
    if (kept && kept->finishMs <= run.finishMs) return false;
    loaded_[{run.levelSet, run.level}] = run;
    if (const auto file = fileOf(run.levelSet, run.level)) {
        try {
            std::filesystem::create_directories(file->parent_path());
            ReplayFile::write(*file, run);
        } catch (const std::exception& e) {
            log_.warning("Replays: the best run of level " + std::to_string(run.levelSet) + ":" + std::to_string(run.level) +
                         " is kept for this session only: " + e.what());
        }
    }
    return true;
}

}  // namespace game
