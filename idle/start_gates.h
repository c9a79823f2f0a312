#pragma once

#include <QDBusConnection>
#include <functional>
#include <string>
#include <vector>

namespace idle {

// What may hold a start back, each asked at the moment of the start: a name for the reason, and
// the question.
struct StartGate {
  std::string reason;
  std::function<bool()> holds;
};

// The desktop's own gates that answer on these buses: the session locked (logind's LockedHint,
// GNOME's screen shield), the idle inhibited (GNOME's session manager, KDE's power management).
// A desktop that does not answer holds nothing back.
std::vector<StartGate> DesktopGates(const QDBusConnection& session, const QDBusConnection& system);

}  // namespace idle
