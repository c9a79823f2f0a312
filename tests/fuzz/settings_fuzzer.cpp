// A whole start-up on the in-memory port with the input as ZUNK.ini, in saver and settings mode:
// the values the program read must be what the reading rules give, and a few ticks of the
// colony must run on them without a fault.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "memory/memory_port.h"
#include "shell/program.h"
#include "tests/temp_folder.h"

namespace {

struct Values {
  std::int32_t step_x = 0;
  std::int32_t step_y = 0;
  std::int32_t last_slot = 0;
  std::int32_t breed_time = 0;
};

// The reading rules, written out on their own so that TextFiles and ReadSettings are checked
// against something other than themselves.
class RuleReader {
 public:
  static constexpr std::size_t kLongestField = 4096;
  // Only the start of a file counts, as if it ended there.
  static constexpr std::size_t kLookedAt = 8192;

  explicit RuleReader(std::string_view text) : text_(text.substr(0, kLookedAt)) {}

  // The next number; none at the end of the file.
  std::optional<std::int32_t> Next() {
    while (at_ < text_.size() && (Blank(text_[at_]) || LineEnd(text_[at_]))) ++at_;
    if (at_ == text_.size()) return std::nullopt;
    const std::size_t start = at_;
    while (at_ < text_.size() && !Blank(text_[at_]) && !LineEnd(text_[at_]) && text_[at_] != ',') {
      ++at_;
    }
    const std::string_view field = text_.substr(start, at_ - start);
    while (at_ < text_.size() && Blank(text_[at_])) ++at_;
    if (text_.substr(at_).starts_with("\r\n")) {
      at_ += 2;
    } else if (at_ < text_.size() && (text_[at_] == ',' || LineEnd(text_[at_]))) {
      ++at_;
    }
    // A field longer than any number could be is refused as an overflow, not kept.
    if (field.size() > kLongestField) return 0;
    return Number(field);
  }

 private:
  static bool Blank(char c) { return c == ' ' || c == '\t'; }
  static bool LineEnd(char c) { return c == '\r' || c == '\n'; }

  // A field's value; 0 also stands for an overflow, which leaves the variable at its start value.
  static std::int32_t Number(std::string_view field) {
    if (field.starts_with('+')) field.remove_prefix(1);
    if (field.empty()) return 0;
    const char first = field.front();
    if (!(first >= '0' && first <= '9') && first != '-' && first != '.') return 0;
    double value = 0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    if (result.ec != std::errc{}) return 0;
    // Nearest, ties to even, worked out by hand rather than through the rounding mode.
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below + 1;
    if (fraction < 0.5 || (fraction == 0.5 && std::fmod(below, 2) == 0)) rounded = below;
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max())) {
      return 0;
    }
    return static_cast<std::int32_t>(rounded);
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

Values Expected(std::string_view text) {
  RuleReader reader(text);
  Values v;
  for (std::int32_t* field : {&v.step_x, &v.step_y, &v.last_slot, &v.breed_time}) {
    *field = reader.Next().value_or(0);
  }
  if (v.step_x == 0) v.step_x = v.step_y = 10;
  v.last_slot = std::min(v.last_slot, 100);
  return v;
}

[[noreturn]] void Fail(const char* mode, const std::string& what) {
  std::fprintf(stderr, "start with %s: %s\n", mode, what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One Windows directory for the whole run: ZUNK.ini is rewritten for each input.
  static const zunk::testing::TempFolder windir;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Values want = Expected(text);
  for (const char* mode : {"/s", "/c"}) {
    zunk::testing::WriteFile(windir / "ZUNK.ini", text);
    // A small screen: the desktop copy is made on every start and its size does not matter here.
    platform::memory::MemoryPort port({.screen = {64, 48, 96},
                                       .windows_directory = windir.Path(),
                                       .drive_root = windir.Path(),
                                       .arguments = mode});
    platform::Runtime runtime(port);
    zunk::Program program(runtime);
    port.Start(runtime, program);
    const zunk::Module1& got = program.module1();
    const auto expect = [&](const char* name, std::int32_t read, std::int32_t rule) {
      if (read != rule) {
        Fail(mode, std::string(name) + " read " + std::to_string(read) + ", the rules give " +
                       std::to_string(rule));
      }
    };
    expect("StepX", got.StepX, want.step_x);
    expect("StepY", got.StepY, want.step_y);
    expect("LastSlot", got.LastSlot, want.last_slot);
    expect("BreedTime", got.BreedTime, want.breed_time);
    if (got.LastSlot > 100) Fail(mode, "LastSlot beyond the colony's last slot");
    // Start-up skips whatever fails; no settings file may end it or reach the error report.
    if (port.Ended() || !port.Errors().empty()) Fail(mode, "start-up ended or reported an error");
    // In saver mode the first tick measures the screen and the next ones run the colony on the
    // values read: a hand-edited value may raise an error the toolkit reports, but nothing may
    // fault. In settings mode no timer runs.
    for (int tick = 0; tick < 3; ++tick) port.DeliverTimerEvent();
  }
  return 0;
}
