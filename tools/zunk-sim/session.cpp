/*
 * Runs one simulated session: it builds the port, the runtime and the program on top of each
 * other, starts them, then alternates timer events with scripted input until the ticks run out or
 * the port has ended.
 */
#include "tools/zunk-sim/session.h"

#include <iostream>

#include "shell/program.h"
#include "tools/zunk-sim/events.h"
#include "tools/zunk-sim/trace.h"

namespace zunk::sim {

std::vector<platform::memory::ErrorReport> RunSession(const Options& options,
                                                      const std::filesystem::path& windir) {
  platform::memory::MemoryPort port(
      platform::memory::MemoryConfig{.screen = {options.width, options.height, options.dpi},
                                     .windows_directory = windir,
                                     .drive_root = windir,
                                     .arguments = options.arguments,
                                     .previous_instance = options.running});
  platform::Runtime runtime(port);
  Program program(runtime);
  port.Start(runtime, program);
  AnswerDialog(options.dialog, port, program);
  // Events for tick 0 go in before the first timer event.
  DeliverEvents(0, options.events, port, program);
  for (std::int64_t tick = 1; tick <= options.ticks && !port.Ended(); ++tick) {
    port.DeliverTimerEvent();
    if (options.trace && program.form1() != nullptr) {
      std::cout << TickLine(tick, *program.form1()) << '\n';
    }
    // Comes after the trace line, so that line shows the colony before this tick's input.
    DeliverEvents(tick, options.events, port, program);
  }
  if (port.Ended()) std::cout << "{\"ended\":true}\n";
  return port.Errors();
}

}  // namespace zunk::sim
