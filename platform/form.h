#pragma once

#include <cstdint>
#include <functional>

#include "platform/units.h"

namespace platform {

class Runtime;

enum class WindowState : std::int16_t { Normal = 0, Minimized = 1, Maximized = 2 };

// A window's design values.
struct FormDesign {
  double client_width = 0;   // twips, while not maximized
  double client_height = 0;  // twips, while not maximized
  WindowState window_state = WindowState::Normal;
  ScaleMode scale_mode = ScaleMode::Twips;
};

// A top-level window of the program. The program's window classes derive from it, build their
// controls from design data and bind their handlers to its events.
class Form : public Container {
 public:
  Form(Runtime& runtime, const FormDesign& design);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  WindowState GetWindowState() const noexcept { return window_state_; }
  void SetWindowState(WindowState state) noexcept { window_state_ = state; }

  ScaleMode Unit() const override { return scale_mode_; }
  void SetScaleMode(ScaleMode mode) noexcept { scale_mode_ = mode; }
  double TwipsPerPixel() const override;

  // The inner height in the current unit; a borderless maximized window fills the screen.
  float ScaleHeight() const;

  bool Visible() const noexcept { return visible_; }
  // Called by the toolkit when the start-up window's Load handler has returned.
  void Show() noexcept { visible_ = true; }

  // The Load event, raised by the toolkit when the window is loaded, before it is shown.
  std::function<void()> OnLoad;

 protected:
  Runtime& runtime_;

 private:
  std::int32_t ClientPixels(double design_twips, std::int32_t screen_pixels) const;

  FormDesign design_;
  WindowState window_state_;
  ScaleMode scale_mode_;
  bool visible_ = false;
};

}  // namespace platform
