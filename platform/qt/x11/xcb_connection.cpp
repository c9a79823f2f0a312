/*
 * Borrows Qt's own connection, testing the platform name first and then whether the X11 interface
 * exists.
 */
#include "qt/x11/xcb_connection.h"

#include <QGuiApplication>

namespace platform::qt {

xcb_connection_t* QtConnection() {
  if (QGuiApplication::platformName() != "xcb") return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace platform::qt
