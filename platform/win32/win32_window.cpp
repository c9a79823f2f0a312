#include "win32/win32_window.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "drawing/bands.h"
#include "win32/system_failure.h"
#include "win32/wide_text.h"
#include "win32/win32_control.h"

namespace platform::win32 {
namespace {

constexpr wchar_t kClassName[] = L"ToolkitWindow";

// The back buffer's size in pixels: wider than any window, and a sprite's old and new place
// together fit in it many times over, while it stays in the cache.
constexpr std::int32_t kBandPixels = 64 * 1024;

// The toolkit's shift state: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t ShiftState() {
  std::int16_t shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
  if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
  if (GetKeyState(VK_MENU) < 0) shift |= 4;
  return shift;
}

// The bounds of what drawing on the device context can reach: none of a window its children
// cover, since every window of the port clips its children.
PixelRect Shown(HDC target) {
  RECT box{};
  if (GetClipBox(target, &box) == NULLREGION) return {};
  return {box.left, box.top, box.right, box.bottom};
}

bool AnyButtonHeld(WPARAM w) {
  return (w & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
}

DWORD StyleOf(const WindowDesign& design) {
  if (design.kind == WindowDesign::Kind::Child) return WS_CHILD | WS_CLIPSIBLINGS;
  if (design.framed) return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  return WS_POPUP | WS_CLIPCHILDREN;
}

// A borderless top-level window covers the screen and stays above other windows. A framed one
// keeps out of the task bar by having an owner, so that its title bar stays of the usual kind.
DWORD ExtendedStyleOf(const WindowDesign& design) {
  if (design.kind == WindowDesign::Kind::Child) return 0;
  if (!design.framed) return WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  return WS_EX_DLGMODALFRAME | (design.in_task_bar ? WS_EX_APPWINDOW : 0);
}

}  // namespace

ATOM Win32Window::Register(HINSTANCE instance, int icon_resource) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = &Win32Window::Procedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(icon_resource));
  window_class.lpszClassName = kClassName;
  return RegisterClassExW(&window_class);
}

Win32Window* Win32Window::From(HWND window, ATOM window_class) {
  if (window == nullptr || GetClassLongPtrW(window, GCW_ATOM) != window_class) return nullptr;
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self != nullptr && self->window_ == window ? self : nullptr;
}

// Every key goes to the toolkit through the top-level window first: it may preview it or move
// the focus with it. Only a key it leaves reaches the focused window.
bool Win32Window::TakeKey(const MSG& message, ATOM window_class) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  Win32Window* top = From(GetAncestor(message.hwnd, GA_ROOT), window_class);
  if (top == nullptr) return false;
  return top->events_.KeyDown(static_cast<std::int16_t>(message.wParam), ShiftState());
}

Win32Window::Win32Window(HINSTANCE instance, ATOM window_class, const WindowDesign& design,
                         Scene& scene, WindowEvents& events, Win32Window* parent, HWND owner,
                         Cursors& cursors, Repaint repaint)
    : design_(design),
      scene_(scene),
      events_(events),
      parent_(parent),
      cursors_(cursors),
      repaint_(repaint),
      cursor_(cursors.For(Picture())),
      band_(kBandPixels) {
  window_ = CreateWindowExW(ExtendedStyleOf(design), MAKEINTRESOURCEW(window_class),
                            Wide(design.caption).c_str(), StyleOf(design), 0, 0, 0, 0,
                            parent != nullptr ? parent->Handle() : owner, nullptr, instance, this);
  if (window_ == nullptr) throw SystemFailure("CreateWindowExW");
}

Win32Window::~Win32Window() {
  DestroyWindow(window_);
  if (background_ != nullptr) DeleteObject(background_);
}

// The place is the inner area's; a frame, where there is one, lies around it.
void Win32Window::Place(const PixelRect& place) {
  RECT outer{place.left, place.top, place.right, place.bottom};
  if (TopLevel()) AdjustWindowRectEx(&outer, StyleOf(design_), FALSE, ExtendedStyleOf(design_));
  SetWindowPos(window_, nullptr, outer.left, outer.top, outer.right - outer.left,
               outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::SetVisible(bool visible) {
  ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
  if (visible && TopLevel()) TakeForeground();
}

// A full-screen saver takes the keyboard when it appears, so that the first key ends it.
void Win32Window::TakeForeground() {
  if (!design_.framed) SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(window_);
  SetFocus(window_);
}

void Win32Window::SetCursor(const Picture& picture) {
  cursor_ = cursors_.For(picture);
  POINT pointer{};
  GetCursorPos(&pointer);
  if (WindowFromPoint(pointer) == window_) ::SetCursor(cursor_);
}

void Win32Window::Redraw(std::span<const PixelRect> areas) {
  if (!IsWindowVisible(window_)) return;
  HDC target = GetDC(window_);
  const PixelRect shown = Shown(target);
  if (repaint_ == Repaint::WholeWindow) {
    Compose(target, shown);
  } else if (!shown.Empty()) {
    // Top to bottom: what costs most is reaching the pages of the full-screen images, and areas
    // near in height share them.
    by_rows_.assign(areas.begin(), areas.end());
    std::sort(by_rows_.begin(), by_rows_.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.top < b.top; });
    for (const PixelRect& area : by_rows_) Compose(target, Intersection(area, shown));
  }
  ReleaseDC(window_, target);
}

void Win32Window::Paint() {
  PAINTSTRUCT paint{};
  HDC target = BeginPaint(window_, &paint);
  const PixelRect exposed{paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right,
                          paint.rcPaint.bottom};
  Compose(target, Intersection(exposed, Shown(target)));
  EndPaint(window_, &paint);
}

// Each band of the area is composed in the back buffer and copied to the screen in one call,
// which never returns before it has read the pixels.
void Win32Window::Compose(HDC target, const PixelRect& area) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  ComposeInBands(
      scene_, area, kBandPixels, PixelOrder::Rgb, [this](std::int32_t) { return band_.data(); },
      [&](const PixelView& view, const PixelRect& band) {
        info.bmiHeader.biWidth = view.width;
        info.bmiHeader.biHeight = -view.height;  // top-down
        SetDIBitsToDevice(target, band.left, band.top, static_cast<DWORD>(view.width),
                          static_cast<DWORD>(view.height), 0, 0, 0, static_cast<UINT>(view.height),
                          view.pixels, &info, DIB_RGB_COLORS);
      });
}

// Labels stand on the window's own background colour.
LRESULT Win32Window::LabelColours(HDC label) {
  if (background_ == nullptr) background_ = CreateSolidBrush(scene_.Background());
  SetBkColor(label, scene_.Background());
  return reinterpret_cast<LRESULT>(background_);
}

void Win32Window::Pressed(std::int16_t button, LPARAM l) {
  SetCapture(window_);
  events_.MouseDown(button, ShiftState(), GET_X_LPARAM(l), GET_Y_LPARAM(l));
}

void Win32Window::Released(std::int16_t button, LPARAM l) {
  events_.MouseUp(button, ShiftState(), GET_X_LPARAM(l), GET_Y_LPARAM(l));
}

LRESULT CALLBACK Win32Window::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(l);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || self->window_ != window) {
    return DefWindowProcW(window, message, w, l);
  }
  return self->Handle(message, w, l);
}

LRESULT Win32Window::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR:
      if (LOWORD(l) != HTCLIENT) break;
      ::SetCursor(cursor_);
      return TRUE;
    case WM_CLOSE: events_.CloseRequested(); return 0;
    case WM_COMMAND:
      if (Win32Control* control = Win32Control::From(reinterpret_cast<HWND>(l))) {
        control->Commanded(HIWORD(w));
      }
      return 0;
    case WM_HSCROLL:
      if (Win32Control* control = Win32Control::From(reinterpret_cast<HWND>(l))) {
        control->Scrolled(LOWORD(w));
      }
      return 0;
    case WM_CTLCOLORSTATIC: return LabelColours(reinterpret_cast<HDC>(w));
    case WM_LBUTTONDOWN: Pressed(1, l); return 0;
    case WM_RBUTTONDOWN: Pressed(2, l); return 0;
    case WM_MBUTTONDOWN: Pressed(4, l); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (!AnyButtonHeld(w)) ReleaseCapture();
      Released(message == WM_LBUTTONUP ? 1 : message == WM_RBUTTONUP ? 2 : 4, l);
      return 0;
    default: break;
  }
  return DefWindowProcW(window_, message, w, l);
}

}  // namespace platform::win32
