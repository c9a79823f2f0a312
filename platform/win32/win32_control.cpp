/*
 * Wraps one system child window for each toolkit control and carries traffic both ways. The
 * constructor creates the window and leaves a pointer to the object in a window property. The
 * parent window, which receives the notifications, gets the object back through From and hands
 * them to Commanded or Scrolled, which call the ControlEvents given at construction; those events
 * must outlive the control. The window starts with no size, so nothing of it shows until Place
 * gives it one.
 */
#include "win32/win32_control.h"

#include <optional>

#include "win32/wide_text.h"

namespace platform::win32 {
namespace {

// Marks our controls among a window's children; the pointer to the object goes beside it.
constexpr wchar_t kControlProperty[] = L"ToolkitControl";

const wchar_t* ClassOf(ControlDesign::Kind kind) {
  switch (kind) {
    case ControlDesign::Kind::Label: return L"STATIC";
    case ControlDesign::Kind::CommandButton: return L"BUTTON";
    case ControlDesign::Kind::HScrollBar: return L"SCROLLBAR";
  }
  return L"STATIC";
}

DWORD StyleOf(const ControlDesign& design) {
  const DWORD common = WS_CHILD | WS_VISIBLE;
  switch (design.kind) {
    case ControlDesign::Kind::Label:
      switch (design.alignment) {
        // SS_NOPREFIX shows an ampersand in a label as it is; without it the system would drop it
        // and underline the next character.
        case Alignment::Left: return common | SS_LEFT | SS_NOPREFIX;
        case Alignment::Right: return common | SS_RIGHT | SS_NOPREFIX;
        case Alignment::Center: return common | SS_CENTER | SS_NOPREFIX;
      }
      return common;
    case ControlDesign::Kind::CommandButton: return common | WS_TABSTOP | BS_PUSHBUTTON;
    case ControlDesign::Kind::HScrollBar: return common | WS_TABSTOP | SBS_HORZ;
  }
  return common;
}

std::optional<ScrollAction> ActionOf(WORD request) {
  switch (request) {
    case SB_LINELEFT: return ScrollAction::LineLeft;
    case SB_LINERIGHT: return ScrollAction::LineRight;
    case SB_PAGELEFT: return ScrollAction::PageLeft;
    case SB_PAGERIGHT: return ScrollAction::PageRight;
    case SB_LEFT: return ScrollAction::First;
    case SB_RIGHT: return ScrollAction::Last;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return ScrollAction::Thumb;
    // Other requests, such as SB_ENDSCROLL when the user lets go, move nothing, and Scrolled drops
    // them.
    default: return std::nullopt;
  }
}

}  // namespace

Win32Control::Win32Control(HINSTANCE instance, const ControlDesign& design, ControlEvents& events,
                           HWND parent, HFONT font)
    : events_(events),
      window_(CreateWindowExW(0, ClassOf(design.kind), Wide(design.caption).c_str(),
                              StyleOf(design), 0, 0, 0, 0, parent, nullptr, instance, nullptr)) {
  SetPropW(window_, kControlProperty, this);
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (design.kind == ControlDesign::Kind::HScrollBar) {
    SCROLLINFO range{};
    range.cbSize = sizeof(range);
    // No page size is set, so the thumb can reach max itself; a page of n would stop it n - 1
    // short.
    range.fMask = SIF_RANGE | SIF_POS;
    range.nMin = design.min;
    range.nMax = design.max;
    range.nPos = design.value;
    SetScrollInfo(window_, SB_CTL, &range, FALSE);
  }
}

Win32Control::~Win32Control() {
  // The property goes first, so that a message reaching the parent during DestroyWindow no longer
  // finds this object.
  RemovePropW(window_, kControlProperty);
  DestroyWindow(window_);
}

Win32Control* Win32Control::From(HWND window) {
  return static_cast<Win32Control*>(GetPropW(window, kControlProperty));
}

void Win32Control::Place(const PixelRect& place) {
  SetWindowPos(window_, nullptr, place.left, place.top, place.right - place.left,
               place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Control::SetValue(std::int32_t value) {
  // Setting the position sends no WM_HSCROLL, so this does not come back as a Scroll event.
  SetScrollPos(window_, SB_CTL, value, TRUE);
}

void Win32Control::Focus() {
  SetFocus(window_);
}

bool Win32Control::HasFocus() const {
  return GetFocus() == window_;
}

void Win32Control::Commanded(WORD notification) {
  if (notification == BN_CLICKED) events_.Click();
}

// The thumb's position comes in 32 bits from the bar itself, not the message's 16.
void Win32Control::Scrolled(WORD request) {
  const std::optional<ScrollAction> action = ActionOf(request);
  if (!action) return;
  SCROLLINFO track{};
  track.cbSize = sizeof(track);
  track.fMask = SIF_TRACKPOS;
  GetScrollInfo(window_, SB_CTL, &track);
  // The bar does not move its thumb by itself: it stays at its old position until SetValue is
  // called.
  events_.Scroll(*action, track.nTrackPos);
}

}  // namespace platform::win32
