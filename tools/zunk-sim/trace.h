#pragma once

#include <cstdint>
#include <string>

#include "shell/form1.h"

namespace zunk::sim {

// One JSON line with the tick's number, the measured extent and the 101 slots with their sprites.
std::string TickLine(std::int64_t tick, Form1& form);

}  // namespace zunk::sim
