#include "qt/x11/display_system.h"

#include <QGuiApplication>
#include <QScreen>

#include "qt/x11/xcb_connection.h"

namespace platform::qt {
namespace {

bool HasXWaylandExtension(xcb_connection_t* connection) {
  constexpr char kName[] = "XWAYLAND";
  const ReplyOf<xcb_query_extension_reply_t> reply(xcb_query_extension_reply(
      connection, xcb_query_extension(connection, sizeof kName - 1, kName), nullptr));
  return reply != nullptr && reply->present != 0;
}

// Older XWayland servers have no extension of their name, but name their outputs after
// themselves.
bool IsXWayland(xcb_connection_t* connection) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return (screen != nullptr && screen->name().startsWith(QLatin1String("XWAYLAND"))) ||
         HasXWaylandExtension(connection) || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

DisplaySystem Ask() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return DisplaySystem::kWayland;
  xcb_connection_t* connection = QtConnection();
  return connection != nullptr && IsXWayland(connection) ? DisplaySystem::kXWayland
                                                         : DisplaySystem::kX11;
}

}  // namespace

// The server does not change under a running process; it is asked once.
DisplaySystem CurrentDisplaySystem() {
  static const DisplaySystem kSystem = Ask();
  return kSystem;
}

}  // namespace platform::qt
