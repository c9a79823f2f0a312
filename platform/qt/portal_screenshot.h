#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QString>
#include <chrono>

namespace platform::qt {

// What the desktop portal answered to a request for a screenshot.
struct PortalShot {
  QImage image;     // the whole desktop; null when the portal gave none
  QString failure;  // why there is no image
};

// The whole desktop from the session's screenshot portal, asked for without a prompt, since a
// Wayland compositor shows the screen to no client. Waits at most `wait`, which must leave a
// person time to answer a desktop that asks first, then withdraws the request. The file the
// portal wrote is removed: the user asked for no screenshot.
PortalShot TakePortalScreenshot(const QDBusConnection& bus, std::chrono::milliseconds wait);

}  // namespace platform::qt
