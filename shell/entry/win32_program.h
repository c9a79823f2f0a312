#pragma once

#include "win32/win32_port.h"

namespace zunk {

// The icon's resource number, as zunk.rc's icon group has it.
inline constexpr int kIconResource = 30001;

// What the Win32 port needs of zunk.scr: its name, the lock one copy holds while it runs, the icon
// its windows show, and one character of each kind the dialog's captions use (O, K, half-width
// katakana, hiragana, kanji), which the controls' font must have.
inline constexpr platform::win32::Win32Program kWin32Program{
    .name = "zunk",
    .instance_lock = L"Local\\ZunkScreenSaverInstance",
    .icon_resource = kIconResource,
    .caption_sample = L"OK\xFF77\x3044\x79FB"};

}  // namespace zunk
