// What a preference costs the frame: a write-through setInt (committed and fsynced) and a cached getInt.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/sqlite_prefs_store.h"

namespace {

// A store in its own temporary folder, on the same disk a real player's data folder would be.
class BenchStore {
public:
    BenchStore() : folder_(makeFolder()), store_(folder_ / "prefs.sqlite3", log_) {
        for (int i = 0; i < 200; ++i) store_.setInt("Level" + std::to_string(i) + "Stars", i % 4);
    }
    ~BenchStore() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    engine::SqlitePrefsStore& store() { return store_; }

private:
    static std::filesystem::path makeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mudtrack-bench-XXXXXX").string();
        return mkdtemp(pattern.data());
    }

    std::filesystem::path folder_;
    engine::Log log_;
    engine::SqlitePrefsStore store_;
};

void sqliteSetInt(benchmark::State& state) {
    BenchStore bench;
    int coins = 0;
    for (auto _ : state) bench.store().setInt("TotalCoins", ++coins);
}
BENCHMARK(sqliteSetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

void sqliteSetString(benchmark::State& state) {
    BenchStore bench;
    int round = 0;
    for (auto _ : state) bench.store().setString("LastVehicle", "Pickup " + std::to_string(++round));
}
BENCHMARK(sqliteSetString)->Unit(benchmark::kMicrosecond)->UseRealTime();

void cachedGetInt(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.store().getInt("Level117Stars"));
}
BENCHMARK(cachedGetInt);

}  // namespace
