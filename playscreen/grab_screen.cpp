#include "shell/form1.h"
#include "toolkit/numbers.h"

namespace zunk {

// Runs inside start-up, before the window is first shown, so the copy is the bare desktop.
// Picture1 ends one pixel wider and taller than the screen; that column and row keep its
// background colour.
void Form1::GrabScreen() {
  SetWindowState(platform::WindowState::Maximized);
  platform::SystemServices& system = runtime_.System();
  const platform::Hwnd desktop = system.GetDesktopWindow();
  const platform::Hdc screen = system.GetDC(desktop);
  // Given back on every path: a failed conversion or size abandons the rest of the capture.
  try {
    platform::Rect rect{};
    system.GetWindowRect(desktop, rect);
    const platform::Hdc surface = Picture1.hDC();
    GetTwipsPerPixel();
    Picture1.SetTop(0);
    Picture1.SetLeft(0);
    const double twips_per_pixel = static_cast<double>(module1_.TwipsPerPixel);
    Picture1.SetWidth(platform::ToSingle(twips_per_pixel * platform::Add(rect.right, 1)));
    Picture1.SetHeight(platform::ToSingle(twips_per_pixel * platform::Add(rect.bottom, 1)));
    system.BitBlt(surface, 0, 0, rect.right, rect.bottom, screen, 0, 0, platform::kSrcCopy);
  } catch (...) {
    system.ReleaseDC(desktop, screen);
    throw;
  }
  system.ReleaseDC(desktop, screen);
  Picture1.SetVisible(true);
}

void Form1::GetTwipsPerPixel() {
  SetScaleMode(platform::ScaleMode::Pixels);
  const float pixels = ScaleHeight();
  SetScaleMode(platform::ScaleMode::Twips);
  const float twips = ScaleHeight();
  module1_.TwipsPerPixel = platform::Divide(twips, pixels);
}

}  // namespace zunk
