#include "idle/idle_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using idle::IdleWatch;

constexpr auto kAfter = 10s;

// A step of the session and what the watch must answer: the saver started or not, and the
// wake it waits for, from the first step's time.
struct Step {
  std::string event;  // idle, active, ended, wake, refused
  std::chrono::seconds at;
  bool start;
  std::optional<std::chrono::seconds> wake;
};

struct Story {
  std::string name;
  std::vector<Step> steps;
};

class WatchStories : public testing::TestWithParam<Story> {};

TEST_P(WatchStories, StartsOnlyWhenIdleAWholeDelayAfterTheLastStartOrRun) {
  const IdleWatch::Clock::time_point zero{};
  IdleWatch watch(kAfter);
  watch.Begin(zero);
  for (const Step& step : GetParam().steps) {
    const auto now = zero + step.at;
    bool started = false;
    if (step.event == "idle") started = watch.Idle(now);
    if (step.event == "active") started = watch.Active();
    if (step.event == "ended") started = watch.SaverEnded(now);
    if (step.event == "wake") started = watch.Wake(now);
    if (step.event == "refused") started = watch.Refused(now);
    SCOPED_TRACE(step.event + " at " + std::to_string(step.at.count()) + " s");
    EXPECT_EQ(started, step.start);
    EXPECT_EQ(watch.WakeAt(), step.wake ? std::optional(zero + *step.wake) : std::nullopt);
    if (started) {
      EXPECT_TRUE(watch.SaverRunning());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stories, WatchStories,
    testing::Values(
        Story{"IdleAfterTheFirstDelayStarts", {{"idle", 12s, true, {}}}},
        // Idle told at once (GNOME's monitor, a session idle for long): the first delay is kept.
        Story{"IdleTooSoonWaitsForTheFirstDelay",
              {{"idle", 3s, false, 10s}, {"wake", 10s, true, {}}}},
        Story{"InputBeforeTheWakeCancelsIt",
              {{"idle", 3s, false, 10s}, {"active", 5s, false, {}}, {"idle", 15s, true, {}}}},
        Story{"NoSecondStartWhileTheSaverRuns",
              {{"idle", 12s, true, {}}, {"idle", 13s, false, {}}, {"wake", 14s, false, {}}}},
        // A saver that ended with no input (its window lost the focus) waits a whole delay.
        Story{"IdleAfterARunWaitsAWholeDelay",
              {{"idle", 12s, true, {}}, {"ended", 20s, false, 30s}, {"wake", 30s, true, {}}}},
        Story{"AKeyThatEndsTheRunStartsTheWatchAgain",
              {{"idle", 12s, true, {}},
               {"ended", 20s, false, 30s},
               {"active", 20s, false, {}},
               {"idle", 30s, true, {}}}},
        Story{"ARefusedStartIsTriedAgainADelayLater",
              {{"idle", 12s, true, {}}, {"refused", 12s, false, 22s}, {"wake", 22s, true, {}}}},
        Story{"AStaleWakeStartsNothing", {{"wake", 11s, false, {}}}}),
    [](const testing::TestParamInfo<Story>& story) { return story.param.name; });

}  // namespace
