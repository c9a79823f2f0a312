#include "qt/play_screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "qt/display_system.h"
#include "qt/focused_output.h"

namespace platform::qt {
namespace {

// A compositor answers within a few messages; past this the primary screen will do.
constexpr std::chrono::milliseconds kProbeLimit{1000};

QScreen* ScreenAt(QPoint origin) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->geometry().topLeft() == origin) return screen;
  }
  return nullptr;
}

QScreen* Choose() {
  QScreen* chosen = nullptr;
  if (UnderCompositor() && QGuiApplication::screens().size() > 1) {
    if (const std::optional<QPoint> origin = FocusedOutputOrigin(kProbeLimit)) {
      chosen = ScreenAt(*origin);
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
