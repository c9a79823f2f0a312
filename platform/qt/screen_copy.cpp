#include "qt/screen_copy.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <iostream>

#include "qt/xcb_connection.h"

namespace platform::qt {
namespace {

// An X server that is XWayland sees only the X clients' windows, never the rest of the screen.
bool UnderXWayland() {
  xcb_connection_t* connection = QtConnection();
  if (connection == nullptr) return false;
  constexpr char kName[] = "XWAYLAND";
  const ReplyOf<xcb_query_extension_reply_t> reply(xcb_query_extension_reply(
      connection, xcb_query_extension(connection, sizeof kName - 1, kName), nullptr));
  return reply != nullptr && reply->present != 0;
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
