#include "toolkit/runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "memory/memory_port.h"
#include "toolkit/error.h"
#include "toolkit/form.h"
#include "toolkit/ignoring_errors.h"
#include "toolkit/picture_box.h"
#include "toolkit/timer.h"

namespace {

using platform::ErrorCode;

using Load = std::function<void(platform::Runtime&, platform::Form&)>;

// A program of one window whose Load runs the given statement.
class OneWindow final : public platform::ProgramDescription {
 public:
  OneWindow(platform::Runtime& runtime, Load load)
      : form_(runtime, platform::FormDesign{.client_width = 3000, .client_height = 2000}) {
    form_.OnLoad = [this, &runtime, load = std::move(load)] { load(runtime, form_); };
  }
  platform::Form& LoadStartupForm() override { return form_; }
  void ReleaseForm(platform::Form&) override {}

 private:
  platform::Form form_;
};

platform::memory::ErrorReport ReportOf(const Load& load) {
  platform::memory::MemoryPort port({});
  platform::Runtime runtime(port);
  OneWindow program(runtime, load);
  port.Start(runtime, program);
  EXPECT_TRUE(port.Ended());
  EXPECT_EQ(port.Errors().size(), 1u);
  return port.Errors().empty() ? platform::memory::ErrorReport{} : port.Errors()[0];
}

// Whatever a handler lets escape is reported in the toolkit's own terms, and the process ends.
TEST(Runtime, EveryUncaughtExceptionReachesTheReport) {
  const struct {
    const char* what;
    std::function<void()> thrown;
    std::int32_t number;
    std::string message;
  } cases[] = {
      {"a toolkit error", [] { throw platform::ToolkitError(ErrorCode::Overflow); }, 6, "Overflow"},
      {"a failed allocation", [] { throw std::bad_alloc(); }, 7, "Out of memory"},
      {"a file system error",
       [] {
         throw std::filesystem::filesystem_error(
             "convert", "C:\\x", std::make_error_code(std::errc::illegal_byte_sequence));
       },
       75,
       "Path/File access error: C:\\x: " +
           std::make_error_code(std::errc::illegal_byte_sequence).message()},
      {"any other exception", [] { throw std::out_of_range("vector"); }, 51,
       "Internal error: vector"},
      {"not an exception", [] { throw 42; }, 51, "Internal error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const platform::memory::ErrorReport report =
        ReportOf([&](platform::Runtime&, platform::Form&) { c.thrown(); });
    EXPECT_EQ(report.number, c.number);
    EXPECT_EQ(report.message, c.message);
  }
}

// The error-ignoring mode skips any failing statement, but never one that leaves the program
// unusable.
TEST(Runtime, IgnoringErrorsSkipsFailuresButNotFatalOnes) {
  std::string ran;
  platform::IgnoringErrors([&] { throw std::bad_alloc(); }, [&] { ran += "a"; },
                           [&] { throw platform::ToolkitError(ErrorCode::Overflow); },
                           [&] { ran += "b"; });
  EXPECT_EQ(ran, "ab");

  const platform::memory::ErrorReport report = ReportOf([](platform::Runtime&, platform::Form&) {
    platform::IgnoringErrors(
        [] { throw platform::FatalError(ErrorCode::OutOfMemory, "CreateWindowExW failed"); },
        [] { FAIL() << "the statement after a fatal error ran"; });
  });
  EXPECT_EQ(report.message, "Out of memory: CreateWindowExW failed");
}

// A picture box's size is held within what a persistent image can take at design as later, so a
// design far beyond any screen asks for no memory and is reported.
TEST(Runtime, PictureBoxBeyondTheLargestIsRefusedAtDesign) {
  std::optional<platform::PictureBox> box;
  const platform::memory::ErrorReport report =
      ReportOf([&](platform::Runtime& runtime, platform::Form& form) {
        box.emplace(runtime, form, platform::PictureBoxDesign{.width = 1e9, .height = 100});
      });
  EXPECT_EQ(report.number, 380);
  EXPECT_FALSE(box.has_value());
}

// As on Windows, an interval shorter than the system's 10 ms fires every 10 ms.
TEST(Timer, FiresNoOftenerThanTheSystemCan) {
  platform::memory::MemoryPort port({});
  platform::Runtime runtime(port);
  for (const auto& [interval, period] : {std::pair{0, 10}, {1, 10}, {10, 10}, {250, 250}}) {
    EXPECT_EQ(platform::Timer(runtime, interval, false).Period(), period) << interval;
  }
}

}  // namespace
