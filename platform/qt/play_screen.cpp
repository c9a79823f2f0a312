#include "qt/play_screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "qt/wayland/focused_output.h"
#include "qt/x11/display_system.h"

namespace platform::qt {
namespace {

// A compositor answers within a few messages; past this the primary screen will do.
constexpr std::chrono::milliseconds kProbeLimit{1000};

// Qt names a Wayland output as the compositor does; XWayland names its own, at the same places.
QScreen* ScreenOf(const OutputPlace& place) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (QScreen* screen : screens) {
    if (!place.name.isEmpty() && screen->name() == place.name) return screen;
  }
  for (QScreen* screen : screens) {
    if (screen->geometry().topLeft() == place.origin) return screen;
  }
  return nullptr;
}

QScreen* Choose() {
  QScreen* chosen = nullptr;
  if (UnderCompositor() && QGuiApplication::screens().size() > 1) {
    if (const std::optional<OutputPlace> place = FocusedOutput(kProbeLimit)) {
      chosen = ScreenOf(*place);
    }
  } else if (CurrentDisplaySystem() == DisplaySystem::kX11) {
    chosen = QGuiApplication::screenAt(QCursor::pos());
  }
  return chosen != nullptr ? chosen : QGuiApplication::primaryScreen();
}

}  // namespace

QScreen* PlayScreen() {
  static const QPointer<QScreen> kScreen = Choose();
  return kScreen != nullptr ? kScreen.data() : QGuiApplication::primaryScreen();
}

}  // namespace platform::qt
