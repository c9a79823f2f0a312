// The running tick allocates nothing: this binary counts every allocation.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/program_run.h"

namespace {
// Runs from process start, so a test compares two readings instead of using the total.
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  // malloc(0) may return null, which would look like exhausted memory here, so an empty request
  // asks for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

TEST(RunningTick, AllocatesNoMemoryWith101Critters) {
  zunk::testing::ProgramRun run({.settings = zunk::testing::SettingsText(20, 20, 100, 1)});
  // What the first three ticks allocate falls before the reading below and is not counted.
  run.Ticks(3);
  for (int i = 0; i <= 100; ++i) ASSERT_EQ(run.form().Colony(i).Alive, 1);
  const long before = allocations.load();
  run.Ticks(1000);
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_TRUE(run.port().Errors().empty());
}

}  // namespace
