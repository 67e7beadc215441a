// The game makes every sound it plays at start, so making them all must stay well under 50 ms.
#include <benchmark/benchmark.h>

#include "platform/audio/clip_synth.h"

namespace {

using engine::ClipSynth;

void BM_SynthesiseEveryGameSound(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ClipSynth::click());
        benchmark::DoNotOptimize(ClipSynth::complete());
        benchmark::DoNotOptimize(ClipSynth::fail());
        benchmark::DoNotOptimize(ClipSynth::keyPickup());
        benchmark::DoNotOptimize(ClipSynth::musicTracks());
    }
}
BENCHMARK(BM_SynthesiseEveryGameSound)->Unit(benchmark::kMillisecond);

}  // namespace
