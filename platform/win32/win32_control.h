#pragma once

#include <windows.h>

#include "port/control_host.h"

namespace platform::win32 {

// A label, command button or horizontal scroll bar as the system's own STATIC, BUTTON or
// SCROLLBAR window, a child of a top-level window. The parent hands it the notifications the
// system sends about it, and it reports them to the toolkit.
class Win32Control final : public ControlHost {
 public:
  Win32Control(HINSTANCE instance, const ControlDesign& design, ControlEvents& events, HWND parent,
               HFONT font);
  ~Win32Control() override;
  Win32Control(const Win32Control&) = delete;
  Win32Control& operator=(const Win32Control&) = delete;

  // The control behind a child window, or null for a window that is not one.
  static Win32Control* From(HWND window);

  void Place(const PixelRect& place) override;
  void SetValue(std::int32_t value) override;
  void Focus() override;
  bool HasFocus() const override;

  // WM_COMMAND and WM_HSCROLL from the control, as the parent received them.
  void Commanded(WORD notification);
  void Scrolled(WORD request);

 private:
  ControlEvents& events_;
  HWND window_;
};

}  // namespace platform::win32
