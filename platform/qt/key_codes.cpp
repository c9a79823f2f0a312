/*
 * Turns Qt's key events into Windows virtual-key codes and shift bits. A key event goes through
 * the keypad's codes first when Qt marks it as a keypad key, then through the general ones:
 * letters and digits, function keys, and last the table of named keys. Nothing is kept between
 * calls.
 */
#include "qt/key_codes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform::qt {
namespace {

// Keys whose code is not their own character's; keys of neither kind (punctuation, whose code
// depends on the keyboard's layout) count as 0.
constexpr std::array<std::pair<int, std::int16_t>, 28> kNamedKeys{{
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},         {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},    {Qt::Key_Return, 13},     {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20},   {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},     {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},      {Qt::Key_Home, 36},       {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},       {Qt::Key_Right, 39},      {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},    {Qt::Key_Insert, 45},     {Qt::Key_Delete, 46},
    {Qt::Key_Meta, 91},     {Qt::Key_Menu, 93},       {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
}};

// The keypad's keys have codes of their own.
std::int16_t KeypadCode(int key) {
  // Keypad digits run on from 96, so keypad 5 gives 96 + 5 = 101, where the 5 of the main row
  // gives 53.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<std::int16_t>(96 + key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
  }
}

std::int16_t Code(int key) {
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
    return static_cast<std::int16_t>(key);  // Qt numbers them as their characters, as Windows does
  }
  // F1 to F24 are consecutive in Qt too: F5 gives 112 + 4 = 116.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::int16_t>(112 + key - Qt::Key_F1);
  const auto named = std::find_if(kNamedKeys.begin(), kNamedKeys.end(),
                                  [key](const auto& entry) { return entry.first == key; });
  return named == kNamedKeys.end() ? 0 : named->second;
}

}  // namespace

std::int16_t KeyCodeOf(const QKeyEvent& key) {
  if (key.modifiers().testFlag(Qt::KeypadModifier)) {
    // A 0 here isn't final: keypad Enter or an arrow has no code in KeypadCode and takes its
    // ordinary one below, 13 for Enter.
    if (const std::int16_t code = KeypadCode(key.key()); code != 0) return code;
  }
  return Code(key.key());
}

std::int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  std::int16_t shift = 0;
  // Each modifier sets a bit of its own, so Shift with Alt gives 1 + 4 = 5.
  if (modifiers.testFlag(Qt::ShiftModifier)) shift |= 1;
  if (modifiers.testFlag(Qt::ControlModifier)) shift |= 2;
  if (modifiers.testFlag(Qt::AltModifier)) shift |= 4;
  return shift;
}

}  // namespace platform::qt
