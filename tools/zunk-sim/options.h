#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace zunk::sim {

// Input for the play window, delivered after a tick's line.
struct Event {
  enum class Kind { PressCritter, PressBackground, ReleaseBackground, Key };
  std::int64_t tick = 0;  // 0: right after start
  Kind kind = Kind::Key;
  std::int16_t value = 0;  // the sprite's index, or the key code
  std::string text;        // as given, to name it in its line
};

// What the settings window gets once it shows.
enum class DialogAnswer { Ok, Cancel, Close };

struct Options {
  std::int32_t width = 1024;
  std::int32_t height = 768;
  std::int32_t dpi = 96;
  std::optional<std::string> windir;  // none: a new empty temporary folder
  std::int64_t ticks = 100;
  bool trace = false;
  bool running = false;  // another copy of the program is running
  std::vector<Event> events;
  DialogAnswer dialog = DialogAnswer::Cancel;
  std::string arguments;  // the program's argument text
};

// Options come first; the first word that is not one, or everything after "--", is the
// program's argument text, joined by single blanks. An error is a one-line message.
std::variant<Options, std::string> ParseOptions(std::span<const std::string> words);

inline constexpr const char* kUsage =
    "usage: zunk-sim [--screen WxH] [--dpi N] [--windir DIR] [--ticks N] [--trace] [--running]"
    " [--at T:EVENT]... [--dialog ok|cancel|close] [--] ARGS\n"
    "       zunk-sim --dialog-design\n"
    "  EVENT: press-critter:I (I 0..100) | press-background | release-background | key:CODE";

}  // namespace zunk::sim
