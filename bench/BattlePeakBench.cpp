// One headless battle step at the fight's busiest (PeakBattle.h), and that load scaled up:
// BM_BattlePeak/N runs every source N times over. Goal: every step under 1 ms, reported beside
// the 16.7 ms frame budget; BM_BattlePeakPairLoop is the same fight with the shells tested
// against every enemy, the baseline of the broad phase.

#include <benchmark/benchmark.h>

#include "PeakBattle.h"

namespace {

using peakbench::PeakBattle;

void runPeak(benchmark::State& state, bool pairLoop) {
    PeakBattle peak;
    if (!peak.start(static_cast<int>(state.range(0)), pairLoop)) {
        state.SkipWithError("the peak battle did not start");
        PeakBattle::finish();
        return;
    }
    for (auto _ : state) peak.frame();
    if (peak.frozen()) state.SkipWithError("the fight froze under a dialog");
    peak.report(state);
    PeakBattle::finish();
}

void BM_BattlePeak(benchmark::State& state) {
    runPeak(state, false);
}
void BM_BattlePeakPairLoop(benchmark::State& state) {
    runPeak(state, true);
}

BENCHMARK(BM_BattlePeak)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattlePeakPairLoop)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
