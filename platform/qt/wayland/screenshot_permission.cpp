#include "qt/wayland/screenshot_permission.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QMap>
#include <QStringList>

namespace platform::qt {
namespace {

const QString kScreenshot = QStringLiteral("screenshot");
// Programs outside a sandbox have no application id of their own: their answer is filed under
// the empty one.
const QString kUnsandboxed;

using Permissions = QMap<QString, QStringList>;

Permissions PermissionsOf(const QVariant& argument) {
  Permissions permissions;
  if (argument.canConvert<QDBusArgument>()) argument.value<QDBusArgument>() >> permissions;
  return permissions;
}

// The portal serves each desktop with the back ends its session's desktop names. Of those
// here, GNOME's alone asks before a screenshot, and keeps its answer in the store.
bool DesktopAsks() {
  const QStringList desktops =
      qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
  return desktops.contains(QStringLiteral("GNOME"), Qt::CaseInsensitive);
}

}  // namespace

ScreenshotPermission StoredScreenshotPermission(const QDBusConnection& bus,
                                                std::chrono::milliseconds limit) {
  if (!DesktopAsks()) return ScreenshotPermission::kUnknown;
  QDBusMessage lookup = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.impl.portal.PermissionStore"),
      QStringLiteral("/org/freedesktop/impl/portal/PermissionStore"),
      QStringLiteral("org.freedesktop.impl.portal.PermissionStore"), QStringLiteral("Lookup"));
  lookup << kScreenshot << kScreenshot;
  const QDBusMessage reply = bus.call(lookup, QDBus::Block, static_cast<int>(limit.count()));
  if (reply.type() == QDBusMessage::ErrorMessage) {
    return reply.errorName() == QLatin1String("org.freedesktop.portal.Error.NotFound")
               ? ScreenshotPermission::kNotAsked
               : ScreenshotPermission::kUnknown;
  }
  if (reply.arguments().isEmpty()) return ScreenshotPermission::kUnknown;
  const Permissions permissions = PermissionsOf(reply.arguments().constFirst());
  const auto found = permissions.constFind(kUnsandboxed);
  if (found == permissions.constEnd() || found->isEmpty()) return ScreenshotPermission::kNotAsked;
  return found->constFirst() == QLatin1String("yes") ? ScreenshotPermission::kYes
                                                     : ScreenshotPermission::kNo;
}

}  // namespace platform::qt
