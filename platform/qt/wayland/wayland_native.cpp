/*
 * Hands out Qt's own wl_display and the wl_surface behind a window, for code that speaks Wayland
 * directly. Both come from Qt's platform native interface and are null on any platform but
 * "wayland"; the display is also withheld if the running Qt is not the one built with.
 */
#include "qt/wayland/wayland_native.h"

#include <qpa/qplatformnativeinterface.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <iostream>

namespace platform::qt {
namespace {

// Qt 6.4 shows its Wayland objects only through the platform's native interface.
QPlatformNativeInterface* Native() {
  if (QGuiApplication::platformName() != "wayland") return nullptr;
  return QGuiApplication::platformNativeInterface();
}

void* ResourceOf(QWindow& window, const char* name) {
  QPlatformNativeInterface* native = Native();
  return native != nullptr ? native->nativeResourceForWindow(name, &window) : nullptr;
}

// Compares the full version strings, so even 6.4.2 against 6.4.3 counts as different.
bool BuiltWithTheRunningQt() {
  if (std::strcmp(qVersion(), QT_VERSION_STR) == 0) return true;
  std::cerr << QCoreApplication::applicationName().toStdString() << ": Qt " << qVersion()
            << " runs, not the Qt " << QT_VERSION_STR
            << " it was built with; the play window is drawn through Qt's painting\n";
  return false;
}

}  // namespace

wl_display* QtDisplay() {
  // The platform is tested first, so other platforms never print the version message.
  if (QGuiApplication::platformName() != "wayland" || !BuiltWithTheRunningQt()) return nullptr;
  QPlatformNativeInterface* native = Native();
  return native != nullptr
             ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
             : nullptr;
}

wl_surface* SurfaceOf(QWindow& window) {
  return static_cast<wl_surface*>(ResourceOf(window, "surface"));
}

}  // namespace platform::qt
