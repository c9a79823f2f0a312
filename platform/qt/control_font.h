#pragma once

#include <QFont>
#include <string_view>

namespace platform::qt {

// The font of the native controls, at 9 points for the given dots per inch: a Japanese one that
// has a glyph for every character of sample (one of each kind the program's captions use), else
// the application's font.
QFont ControlFont(std::u32string_view sample, int dpi);

}  // namespace platform::qt
