#pragma once

#include <cstdint>
#include <span>

#include "memory/memory_port.h"
#include "shell/program.h"
#include "tools/zunk-sim/options.h"

namespace zunk::sim {

// Delivers the events given for the tick, in order, while the play window is loaded and the
// program runs; prints a line after each with Picture1's pointer and the sounds it started.
void DeliverEvents(std::int64_t tick, std::span<const Event> events,
                   platform::memory::MemoryPort& port, Program& program);

// If the settings window shows, prints its bars' values and answers it.
void AnswerDialog(DialogAnswer answer, platform::memory::MemoryPort& port, Program& program);

}  // namespace zunk::sim
