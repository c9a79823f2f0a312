#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <vector>

#include "drawing/scene.h"
#include "port/window_host.h"
#include "win32/cursors.h"

namespace platform::win32 {

enum class Repaint { ChangedAreas, WholeWindow };

// A form's or a picture box's native window. It composes the part of its scene's rectangles that
// is not covered, band by band in a small back buffer, and copies them to the screen: at once
// when a handler changed them, and on WM_PAINT when the system exposes part of the window. Keys
// pressed anywhere in it go to its top-level window first. A form's window also passes its
// controls' notifications on to them.
class Win32Window final : public WindowHost {
 public:
  // The window class every window of the port belongs to, with the program's icon; its atom
  // tells the port's windows from others.
  static ATOM Register(HINSTANCE instance, int icon_resource);
  // Hands a key press to the toolkit; true when it took the key and nothing else may see it.
  static bool TakeKey(const MSG& message, ATOM window_class);

  // owner: for a top-level window, the hidden window that keeps it out of the task bar, or null.
  // A window that cannot be made raises a ToolkitError.
  Win32Window(HINSTANCE instance, ATOM window_class, const WindowDesign& design, Scene& scene,
              WindowEvents& events, Win32Window* parent, HWND owner, Cursors& cursors,
              Repaint repaint);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  void Place(const PixelRect& place) override;
  void SetVisible(bool visible) override;
  void SetCursor(const Picture& picture) override;
  void Redraw(std::span<const PixelRect> areas) override;

  HWND Handle() const noexcept { return window_; }
  bool TopLevel() const noexcept { return parent_ == nullptr; }

 private:
  static Win32Window* From(HWND window, ATOM window_class);
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);
  void Paint();
  LRESULT LabelColours(HDC label);
  void Compose(HDC target, const PixelRect& area);
  void Pressed(std::int16_t button, LPARAM l);
  void Released(std::int16_t button, LPARAM l);
  void TakeForeground();

  WindowDesign design_;
  Scene& scene_;
  WindowEvents& events_;
  Win32Window* parent_;
  Cursors& cursors_;
  Repaint repaint_;
  HCURSOR cursor_;
  // The back buffer: a few rows of the window at a time, never a whole screen.
  std::vector<std::uint32_t> band_;
  std::vector<PixelRect> by_rows_;  // the areas of one redraw, kept for its capacity
  HBRUSH background_ = nullptr;
  HWND window_ = nullptr;
};

}  // namespace platform::win32
