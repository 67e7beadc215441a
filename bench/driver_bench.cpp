// The automation driver's own cost: frames of an idle scene run through `frames`, and one `state` round
// trip, both through the driver's line handler (parse, dispatch, reply text), in-process.
#include <benchmark/benchmark.h>

#include "app/driver/driver.h"
#include "app/program/game_app.h"

namespace {

app::LaunchOptions driverOptions() {
    app::LaunchOptions options;
    options.drive = options.headless = true;
    return options;
}

void BM_DriverFrames(benchmark::State& state) {
    app::GameApp game(driverOptions());
    game.boot();
    app::Driver driver(game);
    const long long n = state.range(0);
    const std::string line = R"({"cmd":"frames","n":)" + std::to_string(n) + "}";
    for (auto _ : state) benchmark::DoNotOptimize(driver.respond(line));
    state.SetItemsProcessed(state.iterations() * n);  // items are frames: the rate is frames per second
}
BENCHMARK(BM_DriverFrames)->Arg(1)->Arg(1000);

void BM_DriverStateRoundTrip(benchmark::State& state) {
    app::GameApp game(driverOptions());
    game.boot();
    app::Driver driver(game);
    for (auto _ : state) benchmark::DoNotOptimize(driver.respond(R"({"cmd":"state"})"));
}
BENCHMARK(BM_DriverStateRoundTrip);

}  // namespace
