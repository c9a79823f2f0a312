// zunk-sim: runs the program on the in-memory port and delivers timer events, printing the
// colony after each with --trace, and the input given with --at or --dialog. For debugging,
// benchmarks and black-box checks.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "memory/memory_port.h"
#include "shell/program.h"
#include "tools/zunk-sim/events.h"
#include "tools/zunk-sim/options.h"
#include "tools/zunk-sim/trace.h"

namespace {

// A new empty folder for the run's Windows directory, removed when the run ends.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "zunk-sim-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "zunk-sim: temporary folder");
    }
    path_ = name;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

int Run(const zunk::sim::Options& options, const std::filesystem::path& windir) {
  platform::memory::MemoryPort port(
      platform::memory::MemoryConfig{.screen = {options.width, options.height, options.dpi},
                                     .windows_directory = windir,
                                     .drive_root = windir,
                                     .arguments = options.arguments,
                                     .previous_instance = options.running});
  platform::Runtime runtime(port);
  zunk::Program program(runtime);
  port.Start(runtime, program);
  zunk::sim::AnswerDialog(options.dialog, port, program);
  zunk::sim::DeliverEvents(0, options.events, port, program);
  for (std::int64_t tick = 1; tick <= options.ticks && !port.Ended(); ++tick) {
    port.DeliverTimerEvent();
    if (options.trace && program.form1() != nullptr) {
      std::cout << zunk::sim::TickLine(tick, *program.form1()) << '\n';
    }
    zunk::sim::DeliverEvents(tick, options.events, port, program);
  }
  if (port.Ended()) std::cout << "{\"ended\":true}\n";
  for (const auto& error : port.Errors()) {
    std::cerr << "zunk-sim: uncaught error " << error.number << ": " << error.message << '\n';
  }
  return port.Errors().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.size() == 1 && words[0] == "--help") {
    std::cout << zunk::sim::kUsage << '\n';
    return 0;
  }
  const auto parsed = zunk::sim::ParseOptions(words);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << *error << '\n';
    return 2;
  }
  const auto& options = std::get<zunk::sim::Options>(parsed);
  if (options.windir) return Run(options, *options.windir);
  const TemporaryFolder windir;
  return Run(options, windir.Path());
}
