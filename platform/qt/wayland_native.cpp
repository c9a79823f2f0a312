/*
 * Fetches Qt's Wayland display and window surfaces by name from its platform interface, giving
 * null on any other platform.
 */
#include "qt/wayland_native.h"

#include <qpa/qplatformnativeinterface.h>

#include <QGuiApplication>

namespace platform::qt {
namespace {

// Qt 6.4 shows its Wayland objects only through the platform's native interface.
QPlatformNativeInterface* Native() {
  // On "xcb", for example, both lookups end here with null.
  if (QGuiApplication::platformName() != "wayland") return nullptr;
  return QGuiApplication::platformNativeInterface();
}

void* ResourceOf(QWindow& window, const char* name) {
  QPlatformNativeInterface* native = Native();
  return native != nullptr ? native->nativeResourceForWindow(name, &window) : nullptr;
}

}  // namespace

wl_display* QtDisplay() {
  QPlatformNativeInterface* native = Native();
  // The result is untyped: the key alone decides what it points to, so key and cast must change
  // together.
  return native != nullptr ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                           : nullptr;
}

wl_surface* SurfaceOf(QWindow& window) {
  return static_cast<wl_surface*>(ResourceOf(window, "surface"));
}

}  // namespace platform::qt
