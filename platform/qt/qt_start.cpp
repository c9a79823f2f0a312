#include "qt/qt_start.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <cstdio>
#include <string_view>

#include "qt/process_end.h"
#include "qt/screen_dpi.h"

namespace platform::qt {
namespace {

// Qt draws on no screen of fewer bits a pixel (an 8-bit one gets no window painted at all).
constexpr int kFewestBits = 15;

// The settings by which Qt chose the display it could not open.
std::string Asked() {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    return ": neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  std::string asked;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const QByteArray value = qgetenv(name);
    if (value.isEmpty()) continue;
    asked += (asked.empty() ? "" : ", ") + std::string(name) + "=" + value.toStdString();
  }
  return " (" + asked + ")";
}

// Installed only while the application is built, so it needs no state of its own. Qt ends with a
// fatal message when no platform could start; the platforms' own messages before it say the same
// at length, so they are left out: the xcb platform's in its categories, the Wayland platform's
// as errors of no category ("Failed to create wl_display").
void WhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) EndWithMessage("cannot open the display" + Asked());
  const std::string_view category = context.category != nullptr ? context.category : "";
  if (category.starts_with("qt.qpa.")) return;
  if (type == QtCriticalMsg && (category.empty() || category == "default")) return;
  std::fputs(qPrintable(qFormatLogMessage(type, context, message) + '\n'), stderr);
}

// Qt's own choice on a Wayland session is X through XWayland on some desktops, where the screen
// and the keyboard are out of a client's reach all the same; the program's windows belong on the
// session's own platform, with X as the fallback. QT_QPA_PLATFORM still chooses.
void PreferTheSessionsPlatform() {
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
  const QByteArray session = qgetenv("XDG_SESSION_TYPE");
  const bool wayland = session == "wayland" ||
                       (session.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
  if (wayland) qputenv("QT_QPA_PLATFORM", "wayland;xcb");
}

// Qt's Wayland platform loads a GL driver (Mesa, and LLVM with it: some 60 MiB) for a buffer
// integration the program never uses, since it draws every window in memory. Unless the user's
// environment chooses an integration, none is loaded, and Qt's two warnings that "none" is none
// go unsaid (QT_LOGGING_RULES still has the last word). Qt draws a window's frame (its title bar
// and close box, which GNOME leaves to the client) only with an integration, so a start that
// shows framed windows keeps Qt's.
void LeaveOutGl(bool framed_windows) {
  if (framed_windows || qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION")) return;
  qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
  QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.wayland.warning=false"));
}

}  // namespace

QtStart::QtStart(const char* program_path, const char* name, bool framed_windows)
    : path_(program_path != nullptr ? program_path : name),
      argv_{path_.data(), nullptr},
      earlier_handler_(qInstallMessageHandler(WhileOpening)) {
  PreferTheSessionsPlatform();
  LeaveOutGl(framed_windows);
  BringDpiIntoRange();
}

void QtStart::Opened() const {
  qInstallMessageHandler(earlier_handler_);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr && screen->depth() < kFewestBits) {
    EndWithMessage("the display has " + std::to_string(screen->depth()) +
                   " bits a pixel, too few: " + std::to_string(kFewestBits) +
                   " or more are needed");
  }
}

}  // namespace platform::qt
