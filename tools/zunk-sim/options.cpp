/*
 * Turns the command-line words into an Options value or a one-line error message. ParseOptions
 * walks the words once, handing each option that takes a value to Apply, which picks a parser for
 * it. The parsers report bad input by returning false, and ParseOptions then gives up with a
 * message, so a partly filled Options does not reach the caller. The words left after the options
 * are joined into the argument text.
 */
#include "tools/zunk-sim/options.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "memory/memory_port.h"
#include "shell/form1_design.h"

namespace zunk::sim {
namespace {

// The whole text must be one number in range: from_chars stops at the first character it can't
// use, so "12x" is refused by the check on end. It also refuses empty text, leading blanks and a
// plus sign. The target is written only on success.
template <typename Number>
bool ParseNumber(std::string_view text, Number& number, Number lowest,
                 Number highest = std::numeric_limits<Number>::max()) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < lowest ||
      value > highest) {
    return false;
  }
  number = value;
  return true;
}

// Only a screen the in-memory port can hold.
bool ParseScreen(std::string_view text, Options& options) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  // Work on a copy so that a good width with a bad height leaves options unchanged.
  Options parsed = options;
  if (!ParseNumber<std::int32_t>(text.substr(0, x), parsed.width, 1) ||
      !ParseNumber<std::int32_t>(text.substr(x + 1), parsed.height, 1) ||
      !platform::memory::ScreenFits({parsed.width, parsed.height, parsed.dpi})) {
    return false;
  }
  options = parsed;
  return true;
}

// EVENT of T:EVENT, into the kind and its number.
bool ParseEventName(std::string_view text, Event& event) {
  using Kind = Event::Kind;
  constexpr std::string_view kCritter = "press-critter:";
  constexpr std::string_view kKey = "key:";
  if (text == "press-background") {
    event.kind = Kind::PressBackground;
    return true;
  }
  if (text == "release-background") {
    event.kind = Kind::ReleaseBackground;
    return true;
  }
  if (text.starts_with(kCritter)) {
    event.kind = Kind::PressCritter;
    return ParseNumber<std::int16_t>(text.substr(kCritter.size()), event.value, 0,
                                     form1_design::kLastSprite);
  }
  if (text.starts_with(kKey)) {
    event.kind = Kind::Key;
    return ParseNumber<std::int16_t>(text.substr(kKey.size()), event.value,
                                     std::numeric_limits<std::int16_t>::min());
  }
  return false;
}

// Splits at the first colon only, since EVENT may hold one too: "5:key:65" gives tick 5 and the
// text "key:65".
bool ParseEvent(std::string_view text, Options& options) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  Event event{.text = std::string(text.substr(colon + 1))};
  if (!ParseNumber<std::int64_t>(text.substr(0, colon), event.tick, 0) ||
      !ParseEventName(event.text, event)) {
    return false;
  }
  options.events.push_back(std::move(event));
  return true;
}

bool ParseDialog(std::string_view text, DialogAnswer& answer) {
  const std::pair<std::string_view, DialogAnswer> names[] = {
      {"ok", DialogAnswer::Ok}, {"cancel", DialogAnswer::Cancel}, {"close", DialogAnswer::Close}};
  for (const auto& [name, value] : names) {
    if (text == name) {
      answer = value;
      return true;
    }
  }
  return false;
}

// Applies one option that takes a value; false when the value is bad.
bool Apply(const std::string& option, const std::string& value, Options& options) {
  if (option == "--screen") return ParseScreen(value, options);
  if (option == "--dpi") {
    return ParseNumber<std::int32_t>(value, options.dpi, 1, platform::memory::kLargestDpi);
  }
  if (option == "--ticks") return ParseNumber<std::int64_t>(value, options.ticks, 0);
  if (option == "--at") return ParseEvent(value, options);
  if (option == "--dialog") return ParseDialog(value, options.dialog);
  options.windir = value;
  return !value.empty();
}

// Keep in step with Apply, whose last branch takes whatever it has not matched as --windir.
bool TakesValue(const std::string& word) {
  return word == "--screen" || word == "--dpi" || word == "--ticks" || word == "--windir" ||
         word == "--at" || word == "--dialog";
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
    } else if (word == "--running") {
      options.running = true;
    } else if (TakesValue(word)) {
      // The next word is the value whatever it looks like, so "--ticks --trace" is a bad value for
      // --ticks.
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
  // Here k is at the first argument word, or past the end if there is none. Later words are not
  // read as options: "--ticks 5 a --trace" gives "a --trace".
  for (std::size_t first = k; k < words.size(); ++k) {
    if (k > first) options.arguments += ' ';
    options.arguments += words[k];
  }
  return options;
}

}  // namespace zunk::sim
