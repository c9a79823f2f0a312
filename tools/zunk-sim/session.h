#pragma once

#include <filesystem>
#include <vector>

#include "memory/memory_port.h"
#include "tools/zunk-sim/options.h"

namespace zunk::sim {

// One run of the program on the in-memory port as the options say, with the given folder as its
// Windows directory: the dialog answered, the events delivered, and their lines, the ticks' and
// the end's printed on standard output. Returns the errors the program did not handle.
std::vector<platform::memory::ErrorReport> RunSession(const Options& options,
                                                      const std::filesystem::path& windir);

}  // namespace zunk::sim
