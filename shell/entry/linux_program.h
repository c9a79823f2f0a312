#pragma once

#include "qt/qt_port.h"

namespace zunk {

// The settings dialog is the one framed window a start shows: "/c", by its first two characters.
inline bool ShowsTheDialog(int argc, char** argv) {
  return argc > 1 && argv[1][0] == '/' && (argv[1][1] == 'c' || argv[1][1] == 'C');
}

// What the Qt port needs of zunk: its name (the folder of its settings, its windows' class), the
// lock one copy holds while it runs, one character of each kind the dialog's captions use (O, K,
// half-width katakana, hiragana, kanji), which the controls' font must have, and where the
// installed program's sounds lie as seen from its folder (the build's install layout), and which
// starts show a framed window.
inline constexpr platform::qt::QtProgram kQtProgram{.name = "zunk",
                                                    .instance_lock = "zunk-instance.lock",
                                                    .caption_sample = U"OK\uFF77\u3044\u79FB",
                                                    .data_folder = ZUNK_DATA_FROM_BIN,
                                                    .framed_windows = ShowsTheDialog};

}  // namespace zunk
