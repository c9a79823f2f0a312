#pragma once

#include <QFont>
#include <string_view>

namespace platform::qt {

// The font of the native controls, at 9 points for the screen's dots per inch: a Japanese one
// that has a glyph for every character of sample (one of each kind the program's captions use).
QFont ControlFont(std::u32string_view sample);

}  // namespace platform::qt
