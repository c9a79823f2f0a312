#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drawing/color.h"
#include "toolkit/toolkit_key.h"
#include "toolkit/units.h"
#include "toolkit/window.h"
#include "toolkit/window_events.h"

namespace platform {

class ControlHost;
class Runtime;

enum class WindowState : std::int16_t { Normal = 0, Minimized = 1, Maximized = 2 };

enum class BorderStyle : std::int16_t { None = 0, FixedDialog = 3 };

// A window's design values.
struct FormDesign {
  const char* caption = "";
  BorderStyle border_style = BorderStyle::FixedDialog;
  bool show_in_taskbar = true;
  bool key_preview = false;
  double client_left = 0;    // twips from the screen's left, while not maximized
  double client_top = 0;     // twips from the screen's top, while not maximized
  double client_width = 0;   // twips, while not maximized
  double client_height = 0;  // twips, while not maximized
  WindowState window_state = WindowState::Normal;
  ScaleMode scale_mode = ScaleMode::Twips;
  Color back_color = 0x00C0C0C0;
};

// A top-level window of the program. The program's window classes derive from it, build their
// controls from design data and bind their handlers to its events. It lives from its load until
// the toolkit releases it after its unload.
class Form : public Container, private WindowEvents {
 public:
  Form(Runtime& runtime, const FormDesign& design);
  ~Form() override;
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
  // Shows the window modeless, raising its Load event first if it has not run yet; the focus goes
  // to the control with the lowest tab index. A window unloaded by its own Load is not shown.
  void Show();
  // Unloads the window: the toolkit destroys it once the running handler returns, or, when it was
  // the last window, ends the process then.
  void Unload();
  bool Unloaded() const noexcept { return unloaded_; }

  // The Load event, raised by the toolkit when the window is loaded, before it is shown.
  std::function<void()> OnLoad;
  // The KeyDown event: for keys pressed on the window itself, and with key preview on, for keys
  // pressed on its controls too.
  std::function<void(std::int16_t key_code, std::int16_t shift)> OnKeyDown;

  Runtime& HostRuntime(ToolkitKey) noexcept { return runtime_; }
  // A control that takes the focus, in the order of its tab index; enter runs on Enter while it
  // has the focus.
  void AddTabStop(std::int16_t tab_index, ControlHost& host, std::function<void()> enter);

 protected:
  Runtime& runtime_;

 private:
  struct TabStop {
    std::int16_t tab_index;
    ControlHost* host;
    std::function<void()> enter;
  };

  std::int32_t ClientPixels(double design_twips, std::int32_t screen_pixels) const;
  PixelRect ClientPlace() const;
  const TabStop* Focused() const;
  bool Navigate(std::int16_t key_code, std::int16_t shift);
  void MoveFocus(int direction);

  bool KeyDown(std::int16_t key_code, std::int16_t shift) override;
  void CloseRequested() override;
  void MouseDown(std::int16_t, std::int16_t, std::int32_t, std::int32_t) override {}
  void MouseUp(std::int16_t, std::int16_t, std::int32_t, std::int32_t) override {}

  FormDesign design_;
  WindowState window_state_;
  ScaleMode scale_mode_;
  bool load_raised_ = false;
  bool unloaded_ = false;
  bool visible_ = false;
  std::vector<TabStop> tab_stops_;
  Window window_;
};

}  // namespace platform
