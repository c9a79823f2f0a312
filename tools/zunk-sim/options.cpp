#include "tools/zunk-sim/options.h"

#include <charconv>
#include <limits>

namespace zunk::sim {
namespace {

template <typename Number>
bool ParseNumber(std::string_view text, Number& number, Number lowest) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < lowest) return false;
  number = value;
  return true;
}

bool ParseScreen(std::string_view text, Options& options) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseNumber<std::int32_t>(text.substr(0, x), options.width, 1) &&
         ParseNumber<std::int32_t>(text.substr(x + 1), options.height, 1);
}

// Applies one option that takes a value; false when the value is bad.
bool Apply(const std::string& option, const std::string& value, Options& options) {
  if (option == "--screen") return ParseScreen(value, options);
  if (option == "--dpi") return ParseNumber<std::int32_t>(value, options.dpi, 1);
  if (option == "--ticks") return ParseNumber<std::int64_t>(value, options.ticks, 0);
  options.windir = value;
  return !value.empty();
}

}  // namespace

std::variant<Options, std::string> ParseOptions(std::span<const std::string> words) {
  Options options;
  std::size_t k = 0;
  for (; k < words.size(); ++k) {
    const std::string& word = words[k];
    if (word == "--") {
      ++k;
      break;
    }
    if (word == "--trace") {
      options.trace = true;
    } else if (word == "--screen" || word == "--dpi" || word == "--ticks" || word == "--windir") {
      if (k + 1 >= words.size()) return "zunk-sim: " + word + " needs a value";
      if (!Apply(word, words[k + 1], options)) {
        return "zunk-sim: bad value for " + word + ": '" + words[k + 1] + "'";
      }
      ++k;
    } else if (word.starts_with("--")) {
      return "zunk-sim: unknown option " + word;
    } else {
      break;
    }
  }
  for (std::size_t first = k; k < words.size(); ++k) {
    if (k > first) options.arguments += ' ';
    options.arguments += words[k];
  }
  return options;
}

}  // namespace zunk::sim
