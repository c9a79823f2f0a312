// The running tick with all 101 slots alive, on the in-memory port: the program's own work, then
// that and the composition of what it changed on a full-HD screen, as a real port composes it:
// area by area as on X, and through the ledger of the Wayland buffers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "drawing/buffer_ledger.h"
#include "tests/program_run.h"

namespace {

using platform::PixelRect;
using platform::memory::MemoryPort;
using platform::memory::MemoryWindow;

// Composes every area a window had redrawn, one after another into a buffer taken in turn from
// its start, as the native port's stage takes the memory it shares with the X server; in the
// order of the port's own pictures, as a real port's screen holds its pixels.
class Stage {
 public:
  void Compose(const MemoryPort& port) {
    for (const MemoryWindow* window : port.Windows()) {
      for (const PixelRect& area : window->LastRedraw()) Compose(*window, area);
    }
  }
  double Areas() const { return static_cast<double>(areas_); }
  double Pixels() const { return static_cast<double>(pixels_composed_); }

 private:
  void Compose(const MemoryWindow& window, const PixelRect& area) {
    const std::int32_t width = area.right - area.left;
    const std::int32_t height = area.bottom - area.top;
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (count > pixels_.size()) return;
    if (used_ + count > pixels_.size()) used_ = 0;
    window.Contents().Draw({pixels_.data() + used_, width, height, width, platform::PixelOrder::Bgr},
                          area, -area.left, -area.top);
    used_ += count;
    ++areas_;
    pixels_composed_ += count;
  }

  std::vector<std::uint32_t> pixels_ = std::vector<std::uint32_t>(1 << 20);
  std::size_t used_ = 0;
  std::size_t areas_ = 0;
  std::size_t pixels_composed_ = 0;
};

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

// Per tick: the areas redrawn and the pixels composed for them.
void BM_ComposedTick101CrittersFullHd(benchmark::State& state) {
  zunk::testing::ProgramRun run(
      {.screen = {1920, 1080, 96}, .settings = zunk::testing::SettingsText(20, 20, 100, 1)});
  run.Ticks(3);
  Stage stage;
  for (auto _ : state) {
    run.port().DeliverTimerEvent();
    stage.Compose(run.port());
  }
  if (!run.port().Errors().empty()) state.SkipWithError("the program reported an error");
  state.counters["areas"] = benchmark::Counter(stage.Areas(), benchmark::Counter::kAvgIterations);
  state.counters["pixels"] = benchmark::Counter(stage.Pixels(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ComposedTick101CrittersFullHd);

// Per tick, on a compositor that takes a picture at most every 1.67 ticks (60 of 100 a second)
// and is done with each buffer at once: what the ledger of the Wayland buffers costs, with the
// composition of what it names.
void BM_LedgerTick101CrittersFullHd(benchmark::State& state) {
  zunk::testing::ProgramRun run(
      {.screen = {1920, 1080, 96}, .settings = zunk::testing::SettingsText(20, 20, 100, 1)});
  run.Ticks(3);
  constexpr PixelRect kExtent{0, 0, 1920, 1080};
  platform::BufferLedger ledger(3);
  std::vector<std::uint32_t> buffer(static_cast<std::size_t>(kExtent.Area()));
  const platform::PixelView pixels{buffer.data(), 1920, 1080, 1920, platform::PixelOrder::Rgb};
  const auto make = [](platform::BufferLedger::Id, const PixelRect&) { return true; };
  std::size_t tick = 0;
  std::size_t composed = 0;
  std::map<const MemoryWindow*, std::int64_t> redraws;
  for (auto _ : state) {
    run.port().DeliverTimerEvent();
    const MemoryWindow* play = nullptr;
    for (const MemoryWindow* window : run.port().Windows()) {
      if (std::exchange(redraws[window], window->Redraws()) == window->Redraws()) continue;
      for (const PixelRect& area : window->LastRedraw()) ledger.Put(area);
      play = window;
    }
    if (++tick % 5 == 1 || tick % 5 == 4 || play == nullptr) continue;
    if (const auto picture = ledger.Next(kExtent, make)) {
      for (const PixelRect& area : picture->compose) {
        play->Contents().Draw(pixels, area);
        composed += static_cast<std::size_t>(area.Area());
      }
      ledger.Released(picture->buffer);
    }
  }
  if (!run.port().Errors().empty()) state.SkipWithError("the program reported an error");
  state.counters["pixels"] =
      benchmark::Counter(static_cast<double>(composed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LedgerTick101CrittersFullHd);

}  // namespace

BENCHMARK_MAIN();
