#pragma once

#include <windows.h>

namespace platform::win32 {

// The font of the native controls, at 9 points for the screen's dots per inch: a Japanese one
// that has a glyph for every character of sample (one of each kind the program's captions use).
HFONT ControlFont(int dpi, const wchar_t* sample);

}  // namespace platform::win32
