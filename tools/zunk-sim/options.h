#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace zunk::sim {

struct Options {
  std::int32_t width = 1024;
  std::int32_t height = 768;
  std::int32_t dpi = 96;
  std::optional<std::string> windir;  // none: a new empty temporary folder
  std::int64_t ticks = 100;
  bool trace = false;
  std::string arguments;  // the program's argument text
};

// Options come first; the first word that is not one, or everything after "--", is the
// program's argument text, joined by single blanks. An error is a one-line message.
std::variant<Options, std::string> ParseOptions(std::span<const std::string> words);

inline constexpr const char* kUsage =
    "usage: zunk-sim [--screen WxH] [--dpi N] [--windir DIR] [--ticks N] [--trace] [--] ARGS";

}  // namespace zunk::sim
