// zunk-sim: runs the program on the in-memory port and delivers timer events, printing the
// colony after each with --trace, and the input given with --at or --dialog; or prints the
// settings dialog's design data. For debugging, benchmarks and black-box checks.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "tools/zunk-sim/dialog_design_json.h"
#include "tools/zunk-sim/options.h"
#include "tools/zunk-sim/session.h"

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
  const auto errors = zunk::sim::RunSession(options, windir);
  for (const auto& error : errors) {
    std::cerr << "zunk-sim: uncaught error " << error.number << ": " << error.message << '\n';
  }
  return errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.size() == 1 && words[0] == "--help") {
    std::cout << zunk::sim::kUsage << '\n';
    return 0;
  }
  if (words.size() == 1 && words[0] == "--dialog-design") {
    std::cout << zunk::sim::DialogDesignJson() << '\n';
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
