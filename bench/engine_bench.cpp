// The frame loop's own cost, and scheduled calls at volume.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"

namespace {

// Steps 10,000 one-script entities, once with an empty script and once with one that overrides
// onUpdate, then puts 100,000 delayed calls on the scheduler and either runs them all out or
// cancels one call among them. Each benchmark function builds its own Engine, so no entities or
// pending calls carry over between runs.
struct Idle : engine::SceneScript {};

struct Ticking : engine::SceneScript {
    int frames = 0;
    void onUpdate() override { ++frames; }
};

template <class Script>
void frameOverTenThousandEntities(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 10000; ++i) engine.createEntity("E" + std::to_string(i)).addComponent<Script>();
    engine.step(1.0 / 60);  // first frame: starts
    for (auto _ : state) engine.step(1.0 / 60);
}
BENCHMARK_TEMPLATE(frameOverTenThousandEntities, Idle)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(frameOverTenThousandEntities, Ticking)->Unit(benchmark::kMicrosecond);

struct Caller : engine::SceneScript {
    long fired = 0;
    void Fire() { ++fired; }
};

// Schedules 100,000 calls spread over ten seconds, then runs frames until all have fired.
void hundredThousandScheduledCalls(benchmark::State& state) {
    for (auto _ : state) {
        // Built anew in each iteration, so creating the callers and queuing the calls count in the
        // time along with firing them.
        engine::Engine engine;
        std::vector<Caller*> callers;
        for (int i = 0; i < 100; ++i) callers.push_back(&engine.createEntity("C").addComponent<Caller>());
        // Multiplying by 7919 scatters the delays: i = 1 gives 7.919 s, i = 2 gives 5.838 s. The
        // largest product, about 792 million, still fits an int.
        for (int i = 0; i < 100000; ++i) callers[i % 100]->invoke(&Caller::Fire, (i * 7919 % 10000) / 1000.0);
        while (engine.scheduler().size() > 0) engine.step(1.0 / 60);
        benchmark::DoNotOptimize(callers.front()->fired);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(hundredThousandScheduledCalls)->Unit(benchmark::kMillisecond);

// Cancelling one operation among many pending calls of one script.
void cancelAmongPendingCalls(benchmark::State& state) {
    engine::Engine engine;
    Caller& caller = engine.createEntity("C").addComponent<Caller>();
    for (int i = 0; i < 100000; ++i) caller.invoke(&Caller::Fire, 100 + i);
    struct Other : engine::SceneScript {
        void Op() {}
    };
    Other& other = engine.createEntity("O").addComponent<Other>();
    for (auto _ : state) {
        // Paired with the cancel so that each iteration starts from the same 100,000 pending
        // calls.
        other.invoke(&Other::Op, 1);
        other.cancelInvoke(&Other::Op);
    }
}
BENCHMARK(cancelAmongPendingCalls)->Unit(benchmark::kNanosecond);

}  // namespace
