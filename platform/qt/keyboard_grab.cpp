#include "qt/keyboard_grab.h"

#include <QWidget>
#include <QWindow>

#include "qt/process_end.h"
#include "qt/x11/display_system.h"
#include "qt/x11/xcb_connection.h"

namespace platform::qt {
namespace {

// GNOME lets an XWayland client's grab hold the keys past the compositor's other windows only
// for a window it was told of; other compositors ignore the message.
void MayGrabUnderXWayland(const QWidget& widget) {
  xcb_connection_t* connection = QtConnection();
  if (connection == nullptr) return;
  constexpr char kName[] = "_XWAYLAND_MAY_GRAB_KEYBOARD";
  const ReplyOf<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr));
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (atom == nullptr || screen == nullptr) return;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(widget.winId());
  message.type = atom->atom;
  message.data.data32[0] = 1;
  xcb_send_event(connection, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

}  // namespace

KeyboardGrab::KeyboardGrab(QWidget& widget) : widget_(widget) {
  retry_.setInterval(kRetryMs);
  QObject::connect(&retry_, &QTimer::timeout, &widget_, [this] { Retry(); });
}

void KeyboardGrab::Take() {
  if (CurrentDisplaySystem() == DisplaySystem::kXWayland) MayGrabUnderXWayland(widget_);
  widget_.grabKeyboard();
  if (Grabbed()) return;
  waiting_.start();
  retry_.start();
}

void KeyboardGrab::Release() {
  retry_.stop();
  if (QWidget::keyboardGrabber() == &widget_) widget_.releaseKeyboard();
}

// An X server grabs the keyboard for a client and tells whether it could. A compositor gives the
// keys with the focus, and XWayland's grab holds only what reaches XWayland.
bool KeyboardGrab::Grabbed() {
  if (CurrentDisplaySystem() == DisplaySystem::kWayland) return widget_.isActiveWindow();
  QWindow* window = widget_.windowHandle();
  if (window == nullptr || !window->setKeyboardGrabEnabled(true)) return false;
  return CurrentDisplaySystem() == DisplaySystem::kX11 || widget_.isActiveWindow();
}

// A window hidden meanwhile (for an error's report) wants the keyboard no more.
void KeyboardGrab::Retry() {
  if (!widget_.isVisible() || Grabbed()) {
    retry_.stop();
  } else if (waiting_.hasExpired(kPatienceMs)) {
    EndWithMessage(UnderCompositor()
                       ? "the desktop gave the play window no keyboard focus, so no key could "
                         "end the saver"
                       : "another program holds the keyboard, so no key could end the saver");
  }
}

}  // namespace platform::qt
