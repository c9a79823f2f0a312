#pragma once

#include <cstdint>

#include "colony/colony.h"
#include "shell/module1.h"
#include "shell/picture_store.h"
#include "toolkit/control_array.h"
#include "toolkit/form.h"
#include "toolkit/image_control.h"
#include "toolkit/picture_box.h"
#include "toolkit/runtime.h"
#include "toolkit/timer.h"

namespace zunk {

class Program;

// The start-up window and, in saver mode, the play window: the captured desktop on Picture1
// with the colony's sprites crawling over it.
class Form1 final : public platform::Form {
 public:
  Form1(platform::Runtime& runtime, Program& program);

 private:
  const PictureStore store_;

 public:
  // Controls, built from the design data.
  platform::Timer Timer1;
  platform::PictureBox Picture1;
  platform::ControlArray<platform::ImageControl> Image1;  // the sprites, on Picture1
  platform::ControlArray<platform::ImageControl> Image2;  // store: frame 0 by heading
  platform::ControlArray<platform::ImageControl> Image3;  // store: frame 1 by heading
  platform::ControlArray<platform::ImageControl> Image4;  // store: frame 2 by heading
  platform::ControlArray<platform::ImageControl> M_Icon;  // store: idle and spraying can

  // The form's state.
  ColonyTable Colony;
  ScreenExtentRecord ScreenExtent;

  // Copies the desktop into Picture1 and makes it the full-screen play surface.
  void GrabScreen();
  // Measures TwipsPerPixel on the form's height; leaves the form in twips.
  void GetTwipsPerPixel();

 private:
  // Event handlers.
  void Form_Load();
  void Timer1_Timer();
  void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift);
  void Image1_MouseDown(std::int16_t Index, std::int16_t Button, std::int16_t Shift, float X,
                        float Y);
  void Picture1_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void Picture1_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y);

  // Start-up.
  void ReadWindowsDirectory();
  void ChooseMode();
  void ShowSettings();

  // Swatting.
  void PlaySound(const char* file_name);
  bool AnyCritterAlive();

  // The tick.
  void MeasureScreen();
  void RunColony();
  void Breed(std::int32_t i);
  void Live(std::int32_t i);
  void Animate(std::int32_t i);
  void Place(std::int32_t i);
  const platform::Picture& FramePicture(std::int32_t frame, std::int32_t heading);

  Program& program_;
  Module1& module1_;
};

}  // namespace zunk
