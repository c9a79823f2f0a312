#pragma once

#include <windows.h>

namespace platform::win32 {

// The font of the native controls, at 9 points for the screen's dots per inch: a Japanese one
// that has every kind of character the captions use (Latin letters, kana both full and half
// width, kanji).
HFONT ControlFont(int dpi);

}  // namespace platform::win32
