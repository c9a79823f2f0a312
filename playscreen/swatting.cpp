#include <algorithm>
#include <string>

#include "shell/form1.h"

namespace zunk {

// A press on a shown critter, with any button: the hit sound, the critter gone, and the end of
// the program when none is left.
void Form1::Image1_MouseDown(std::int16_t Index, std::int16_t, std::int16_t, float, float) {
  PlaySound("\\pon.wav");
  Colony(Index).Alive = 0;
  Image1(Index).SetVisible(false);
  if (!AnyCritterAlive()) runtime_.End();
}

// A press on the background sprays until the button is released.
void Form1::Picture1_MouseDown(std::int16_t, std::int16_t, float, float) {
  Picture1.SetMouseIcon(M_Icon(1).GetPicture());
  PlaySound("\\bom.wav");
}

// Any release shows the idle can, even while another button is still held.
void Form1::Picture1_MouseUp(std::int16_t, std::int16_t, float, float) {
  Picture1.SetMouseIcon(M_Icon(0).GetPicture());
}

// Started and left to play; a new sound cuts off the one playing, and a missing file is silence.
void Form1::PlaySound(const char* file_name) {
  const std::string path = runtime_.Path() + file_name;
  runtime_.System().sndPlaySoundA(path.c_str(), platform::kSndAsync | platform::kSndNoDefault);
}

// The same slots as the tick walks, and never past the colony's last.
bool Form1::AnyCritterAlive() {
  bool found = false;
  const std::int32_t last = std::min(module1_.LastSlot, Colony.UBound());
  for (std::int32_t s = 0; s <= last; ++s) {
    if (Colony(s).Alive != 0) found = true;
  }
  return found;
}

}  // namespace zunk
