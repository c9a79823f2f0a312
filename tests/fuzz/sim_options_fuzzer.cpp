// zunk-sim's command line: the input split at NUL bytes into words. They parse into options that
// keep to the documented ranges, or are refused with a one-line message; parsed options then run
// as zunk-sim runs them, which delivers the events and answers the dialog.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "memory/memory_port.h"
#include "tests/temp_folder.h"
#include "tools/zunk-sim/options.h"
#include "tools/zunk-sim/session.h"

namespace {

using zunk::sim::Event;
using zunk::sim::Options;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

std::vector<std::string> Words(std::string_view input) {
  std::vector<std::string> words;
  if (input.empty()) return words;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    words.emplace_back(input.substr(start, end - start));
    if (end == input.size()) return words;
    start = end + 1;
  }
}

bool TakesValue(std::string_view word) {
  return word == "--screen" || word == "--dpi" || word == "--ticks" || word == "--windir" ||
         word == "--at" || word == "--dialog";
}

void CheckParsed(const Options& options, std::span<const std::string> words) {
  // Options come first; the first other word, or everything after "--", is the command line.
  std::size_t k = 0;
  std::size_t at_options = 0;
  while (k < words.size() && words[k].starts_with("--")) {
    if (words[k] == "--") {
      ++k;
      break;
    }
    if (words[k] == "--at") ++at_options;
    k += TakesValue(words[k]) ? 2 : 1;
  }
  std::string arguments;
  for (std::size_t first = k; k < words.size(); ++k) {
    arguments += (k > first ? " " : "") + words[k];
  }
  if (options.arguments != arguments) Fail("argument text '" + options.arguments + "'");
  if (options.width < 1 || options.height < 1 || options.dpi < 1) Fail("a screen below 1");
  if (!platform::memory::ScreenFits({options.width, options.height, options.dpi})) {
    Fail("a screen the in-memory port cannot hold");
  }
  if (options.ticks < 0) Fail("negative ticks");
  if (options.windir && options.windir->empty()) Fail("an empty Windows directory");
  if (options.events.size() != at_options) Fail("not one event for each --at");
  for (const Event& event : options.events) {
    if (event.tick < 0 || event.text.empty()) Fail("event '" + event.text + "'");
    if (event.kind == Event::Kind::PressCritter && (event.value < 0 || event.value > 100)) {
      Fail("no such critter: '" + event.text + "'");
    }
  }
}

// As zunk-sim runs it, on a screen of at most 160x120 for at most 3 ticks, in a Windows
// directory of the fuzzer's own whatever --windir says.
void Run(Options options, const std::filesystem::path& windir) {
  std::filesystem::remove(windir / "ZUNK.ini");  // the dialog's OK writes one
  options.width = std::min(options.width, 160);
  options.height = std::min(options.height, 120);
  options.ticks = std::min<std::int64_t>(options.ticks, 3);
  zunk::sim::RunSession(options, windir);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const zunk::testing::TempFolder windir;
  // The lines zunk-sim prints go nowhere.
  std::cout.setstate(std::ios::badbit);
  const std::vector<std::string> words =
      Words(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto parsed = zunk::sim::ParseOptions(words);
  if (const auto* message = std::get_if<std::string>(&parsed)) {
    if (!message->starts_with("zunk-sim: ")) Fail("message '" + *message + "'");
    // The message quotes the bad word as given, which may hold a line end of its own.
    const bool words_break_lines = std::any_of(words.begin(), words.end(), [](const auto& word) {
      return word.find('\n') != std::string::npos;
    });
    if (!words_break_lines && message->find('\n') != std::string::npos) {
      Fail("message of more than one line: '" + *message + "'");
    }
    return 0;
  }
  const Options& options = std::get<Options>(parsed);
  CheckParsed(options, words);
  Run(options, windir.Path());
  return 0;
}
