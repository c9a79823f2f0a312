/*
 * Checks the toolkit's rounding, conversions and arithmetic, its random source and its two kinds
 * of bounded array. Refusals are expected as a thrown ToolkitError, which ErrorOf turns into its
 * code, so that a test compares codes as it compares results. Edge values are taken on both sides
 * of a limit: the last one that fits and the first that does not.
 */
#include "toolkit/numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "toolkit/bounded_array.h"
#include "toolkit/control_array.h"
#include "toolkit/error.h"
#include "toolkit/random_source.h"

namespace {

using platform::ErrorCode;
using platform::ToolkitError;

// Catches ToolkitError alone; another exception passes through and fails the test by itself. When
// nothing is thrown, ADD_FAILURE has already failed the test, so the Overflow returned then only
// satisfies the return type and cannot let a check for Overflow pass unnoticed.
ErrorCode ErrorOf(auto&& operation) {
  try {
    operation();
  } catch (const ToolkitError& error) {
    return error.Code();
  }
  ADD_FAILURE() << "no error raised";
  return ErrorCode::Overflow;
}

TEST(Nearest, RoundsHalvesToEvenAndRefusesOverflow) {
  const struct {
    double in;
    std::int32_t out;
  } cases[] = {{0.5, 0},
               {1.5, 2},
               {2.5, 2},
               {-0.5, 0},
               {-1.5, -2},
               {-9.42, -9},
               {0.49, 0},
               {0.51, 1},
               {2147483647.4, 2147483647},
               {-2147483648.4, std::numeric_limits<std::int32_t>::min()}};
  for (const auto& c : cases) EXPECT_EQ(platform::Nearest(c.in), c.out) << c.in;

  // 2147483647.5 is a tie whose even neighbour, 2147483648, no longer fits, while 2147483647.4
  // above rounds down and does.
  for (const double bad :
       {2147483647.5, -2147483648.6, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(ErrorOf([&] { platform::Nearest(bad); }), ErrorCode::Overflow) << bad;
  }
}

TEST(Numbers, FloorConversionsAndDivision) {
  EXPECT_EQ(platform::Floor(7.99), 7);
  // Truncation would give 0 here; Floor goes down.
  EXPECT_EQ(platform::Floor(-0.01), -1);
  EXPECT_EQ(platform::ToInt16(-32768), -32768);
  EXPECT_EQ(ErrorOf([] { platform::ToInt16(32768); }), ErrorCode::Overflow);
  EXPECT_EQ(platform::Add(2147483646, 1), 2147483647);
  EXPECT_EQ(ErrorOf([] { platform::Add(2147483647, 1); }), ErrorCode::Overflow);
  EXPECT_EQ(ErrorOf([] { platform::ToSingle(1e39); }), ErrorCode::Overflow);
  EXPECT_EQ(platform::Divide(11520, 768), 15.0f);
  EXPECT_EQ(ErrorOf([] { platform::Divide(1, 0); }), ErrorCode::DivisionByZero);
}

TEST(RandomSource, StartsFromTheSameStateEveryRun) {
  platform::RandomSource first;
  // Compared bit for bit, so a change to the starting state or to the step shows at once.
  EXPECT_EQ(first.Next(), 0.7055475115776062f);
  EXPECT_EQ(first.Next(), 0.5334240198135376f);
  EXPECT_EQ(first.Next(), 0.5795186161994934f);

  platform::RandomSource a;
  platform::RandomSource b;
  for (int k = 0; k < 100000; ++k) {
    const float r = a.Next();
    // Two sources drawn in turn stay equal, so neither draw may advance a state shared by both.
    ASSERT_EQ(r, b.Next());
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
  }
}

TEST(RandomSource, SpreadsEvenlyOverTheUnitInterval) {
  platform::RandomSource source;
  int buckets[10] = {};
  constexpr int kDraws = 100000;
  // A draw of 0.73 counts in bucket 7. The index stays within 0 to 9 only because draws are below
  // 1.
  for (int k = 0; k < kDraws; ++k) ++buckets[static_cast<int>(source.Next() * 10)];
  for (const int count : buckets) EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
}

TEST(Arrays, RefuseEveryIndexOutsideTheirBounds) {
  platform::BoundedArray<int, 0, 100> table;
  platform::ControlArray<int> controls(0, 7, [](std::int16_t index) { return index * 10; });
  table(100) = 5;
  EXPECT_EQ(table(100), 5);
  EXPECT_EQ(controls(7), 70);
  for (const std::int32_t bad : {-1, 101, 40000}) {
    EXPECT_EQ(ErrorOf([&] { table(bad); }), ErrorCode::SubscriptOutOfRange) << bad;
  }
  EXPECT_EQ(ErrorOf([&] { controls(8); }), ErrorCode::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { controls(-1); }), ErrorCode::SubscriptOutOfRange);
  // 32768 does not fit the 16-bit index, so it fails as Overflow before any bounds count; the
  // table above reports 40000 as out of range.
  EXPECT_EQ(ErrorOf([&] { controls(32768); }), ErrorCode::Overflow);
}

}  // namespace
