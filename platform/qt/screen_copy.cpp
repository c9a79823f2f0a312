#include "qt/screen_copy.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>
#include <iostream>

namespace platform::qt {
namespace {

// An X server that is XWayland sees only the X clients' windows, never the rest of the screen.
bool UnderXWayland() {
  if (QGuiApplication::platformName() != "xcb") return false;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return false;
  constexpr char kName[] = "XWAYLAND";
  xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
      connection, xcb_query_extension(connection, sizeof kName - 1, kName), nullptr);
  const bool present = reply != nullptr && reply->present != 0;
  std::free(reply);
  return present;
}

// Why the screen cannot be copied; null when it can be.
const char* Obstacle() {
  if (QGuiApplication::platformName() == "wayland" || UnderXWayland()) {
    return "a Wayland session shows the screen to no program";
  }
  if (QGuiApplication::primaryScreen() == nullptr) return "there is no screen";
  return nullptr;
}

}  // namespace

QImage ScreenCopier::Copy() {
  const char* obstacle = Obstacle();
  QImage copy;
  if (obstacle == nullptr) {
    copy = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
  }
  if (copy.isNull() && !told_) {
    told_ = true;
    std::cerr << QCoreApplication::applicationName().toStdString()
              << ": the screen cannot be copied (" << (obstacle ? obstacle : "the copy failed")
              << "); the play starts on a blank surface\n";
  }
  return copy;
}

}  // namespace platform::qt
