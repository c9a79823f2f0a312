#pragma once

#include <QKeyEvent>
#include <cstdint>

namespace platform::qt {

// A key as the toolkit counts it: the system's virtual-key code (0 for a key that has none) and
// the shift state, 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t KeyCodeOf(const QKeyEvent& key);
std::int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace platform::qt
