#include "idle/start_gates.h"

#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QVariant>
#include <cstdlib>

namespace idle {
namespace {

// A desktop that is slow to answer is taken to hold nothing back, and the saver starts late by
// at most this, not never.
constexpr int kAnswerMs = 1000;

template <typename Answer>
std::optional<Answer> Ask(const QDBusConnection& bus, const char* service, const char* path,
                          const char* interface, const char* method,
                          const QVariantList& arguments) {
  if (!bus.isConnected()) return std::nullopt;
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
  call.setArguments(arguments);
  call.setAutoStartService(false);  // no desktop service is started only to be asked
  const QDBusReply<Answer> reply = bus.call(call, QDBus::Block, kAnswerMs);
  if (!reply.isValid()) return std::nullopt;
  return reply.value();
}

// The session XDG_SESSION_ID names, else logind's "auto": this process's session, or, for a
// service of the user's own systemd (which is in no session), the user's graphical one.
std::optional<QDBusObjectPath> LogindSession(const QDBusConnection& system) {
  const char* id = std::getenv("XDG_SESSION_ID");
  const QString session = id != nullptr && *id != '\0' ? QString(id) : QStringLiteral("auto");
  return Ask<QDBusObjectPath>(system, "org.freedesktop.login1", "/org/freedesktop/login1",
                              "org.freedesktop.login1.Manager", "GetSession", {session});
}

bool LogindLocked(const QDBusConnection& system) {
  const std::optional<QDBusObjectPath> session = LogindSession(system);
  if (!session) return false;
  const std::optional<QDBusVariant> locked = Ask<QDBusVariant>(
      system, "org.freedesktop.login1", session->path().toUtf8().constData(),
      "org.freedesktop.DBus.Properties", "Get",
      {QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("LockedHint")});
  return locked && locked->variant().toBool();
}

// GNOME Shell's own shield, else the bus-started org.gnome.ScreenSaver that speaks for it.
bool GnomeShieldUp(const QDBusConnection& session) {
  for (const char* service : {"org.gnome.Shell.ScreenShield", "org.gnome.ScreenSaver"}) {
    const std::optional<bool> up = Ask<bool>(session, service, "/org/gnome/ScreenSaver",
                                             "org.gnome.ScreenSaver", "GetActive", {});
    if (up) return *up;
  }
  return false;
}

// GNOME's session manager: 8 is the idle flag.
bool GnomeInhibited(const QDBusConnection& session) {
  return Ask<bool>(session, "org.gnome.SessionManager", "/org/gnome/SessionManager",
                   "org.gnome.SessionManager", "IsInhibited", {quint32{8}})
      .value_or(false);
}

// KDE's power management: 4 is what keeps the screen on, where Plasma puts the screen saver
// inhibitions of org.freedesktop.ScreenSaver.
bool KdeInhibited(const QDBusConnection& session) {
  return Ask<bool>(session, "org.kde.Solid.PowerManagement.PolicyAgent",
                   "/org/kde/Solid/PowerManagement/PolicyAgent",
                   "org.kde.Solid.PowerManagement.PolicyAgent", "HasInhibition", {quint32{4}})
      .value_or(false);
}

}  // namespace

std::vector<StartGate> DesktopGates(const QDBusConnection& session, const QDBusConnection& system) {
  return {
      {"the session is locked", [system] { return LogindLocked(system); }},
      {"GNOME's screen shield is up", [session] { return GnomeShieldUp(session); }},
      {"a program inhibits the idle (GNOME)", [session] { return GnomeInhibited(session); }},
      {"a program inhibits the idle (KDE)", [session] { return KdeInhibited(session); }},
  };
}

}  // namespace idle
