#include "shell/form1.h"

namespace zunk {

// Any key, whatever its code and shift state, ends the program; the form previews every key.
void Form1::Form_KeyDown(std::int16_t, std::int16_t) {
  runtime_.End();
}

}  // namespace zunk
