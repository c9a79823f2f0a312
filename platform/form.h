#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/units.h"
#include "platform/window.h"

namespace platform {

class Runtime;

enum class WindowState : std::int16_t { Normal = 0, Minimized = 1, Maximized = 2 };

enum class BorderStyle : std::int16_t { None = 0, FixedDialog = 3 };

// A window's design values.
struct FormDesign {
  const char* caption = "";
  BorderStyle border_style = BorderStyle::FixedDialog;
  bool show_in_taskbar = true;
  bool key_preview = false;
  double client_width = 0;   // twips, while not maximized
  double client_height = 0;  // twips, while not maximized
  WindowState window_state = WindowState::Normal;
  ScaleMode scale_mode = ScaleMode::Twips;
  Color back_color = 0x00C0C0C0;
};

// A top-level window of the program. The program's window classes derive from it, build their
// controls from design data and bind their handlers to its events.
class Form : public Container, private WindowEvents {
 public:
  Form(Runtime& runtime, const FormDesign& design);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  WindowState GetWindowState() const noexcept { return window_state_; }
  void SetWindowState(WindowState state) noexcept { window_state_ = state; }

  ScaleMode Unit() const override { return scale_mode_; }
  void SetScaleMode(ScaleMode mode) noexcept { scale_mode_ = mode; }
  double TwipsPerPixel() const override;
  Window& OwnWindow() override { return window_; }

  // The inner height in the current unit; a borderless maximized window fills the screen.
  float ScaleHeight() const;

  bool Visible() const noexcept { return visible_; }
  // Called by the toolkit when the start-up window's Load handler has returned.
  void Show();

  // The Load event, raised by the toolkit when the window is loaded, before it is shown.
  std::function<void()> OnLoad;
  // The KeyDown event, for every key pressed while the window or one of its controls is active.
  std::function<void(std::int16_t key_code, std::int16_t shift)> OnKeyDown;

 protected:
  Runtime& runtime_;

 private:
  std::int32_t ClientPixels(double design_twips, std::int32_t screen_pixels) const;

  void KeyDown(std::int16_t key_code, std::int16_t shift) override;
  void MouseDown(std::int16_t, std::int16_t, std::int32_t, std::int32_t) override {}
  void MouseUp(std::int16_t, std::int16_t, std::int32_t, std::int32_t) override {}

  FormDesign design_;
  WindowState window_state_;
  ScaleMode scale_mode_;
  bool visible_ = false;
  Window window_;
};

}  // namespace platform
