// The running tick with all 101 slots alive, on the in-memory port.
#include <benchmark/benchmark.h>

#include "tests/program_run.h"

namespace {

void BM_RunningTick101Critters(benchmark::State& state) {
  zunk::testing::ProgramRun run({.settings = zunk::testing::SettingsText(20, 20, 100, 1)});
  run.Ticks(3);
  for (auto _ : state) run.port().DeliverTimerEvent();
  if (!run.port().Errors().empty()) state.SkipWithError("the program reported an error");
  constexpr double kSlots = 101;
  state.counters["per_slot"] = benchmark::Counter(
      kSlots, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunningTick101Critters);

}  // namespace

BENCHMARK_MAIN();
