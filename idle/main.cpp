// zunk-idle: starts `zunk /s` once the session has been idle for a while, as the system starts a
// screen saver on Windows.
#include <QCoreApplication>
#include <QDBusConnection>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "idle/end_signals.h"
#include "idle/gnome/mutter_idle.h"
#include "idle/screensaver_service.h"
#include "idle/session_watcher.h"
#include "idle/wayland/wayland_idle.h"
#include "idle/x11/x11_idle.h"
#include "posix/instance_lock.h"

namespace {

constexpr std::chrono::seconds kDefaultAfter{600};
constexpr long kMostAfter = 86400;  // a day: beyond it, surely a slip of the keyboard
constexpr char kUsage[] = "usage: zunk-idle [--after SECONDS]";

std::optional<std::chrono::seconds> Seconds(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end test refuses "10s"; a number
  // too large for a long sets the error, and "0", "-5" and "86401" fall to the range.
  if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > kMostAfter) {
    return std::nullopt;
  }
  return std::chrono::seconds{value};
}

// The delay the command line gives, or none (with the usage said) when it is not understood.
std::optional<std::chrono::seconds> DelayOf(int argc, char** argv) {
  if (argc == 1) return kDefaultAfter;
  std::optional<std::chrono::seconds> after;
  if (argc == 3 && std::string_view(argv[1]) == "--after") after = Seconds(argv[2]);
  if (!after)
    std::fprintf(stderr, "%s\n  SECONDS: a whole number from 1 to %ld\n", kUsage, kMostAfter);
  return after;
}

// The first source that serves: the compositor's, GNOME's, then the X server's.
std::unique_ptr<idle::IdleSource> OpenSource() {
  // The order is the preference: a null moves on to the next, and a null from the last reaches
  // main, which ends with status 1.
  if (auto wayland = idle::OpenWaylandIdle()) return wayland;
  if (auto gnome = idle::OpenMutterIdle()) return gnome;
  return idle::OpenX11Idle();
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<std::chrono::seconds> after = DelayOf(argc, argv);
  // Status 2 marks a command line that was not understood; the failures further down give 1.
  if (!after) return 2;
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("zunk-idle"));
  // Optional, so that it is built inside the try yet lives until main returns.
  std::optional<platform::posix::InstanceLock> lock;
  try {
    lock.emplace("zunk-idle", platform::posix::UserLockFolders());
  } catch (const platform::posix::LockUnavailable& error) {
    std::fprintf(stderr, "zunk-idle: %s\n", error.what());
    return 1;
  }
  if (lock->HeldElsewhere()) {
    std::fprintf(stderr, "zunk-idle: another zunk-idle already watches this session\n");
    return 1;
  }
  std::unique_ptr<idle::SessionWatcher> watcher;
  // Made before the source and the bus connections, as any thread they start inherits the blocked
  // signals; a thread without the block could take the signal and end the process with no Stop.
  // The watcher is still null here, hence the test in the callback.
  idle::EndSignals end([&] {
    if (watcher) watcher->Stop();
    QCoreApplication::exit(0);
  });
  std::unique_ptr<idle::IdleSource> source = OpenSource();
  if (source == nullptr) {
    std::fprintf(stderr,
                 "zunk-idle: this session tells no idle time (no Wayland idle protocol, no "
                 "GNOME idle monitor, no plain X server with the screen saver extension)\n");
    return 1;
  }
  const QDBusConnection session = QDBusConnection::sessionBus();
  std::vector<idle::StartGate> gates = idle::DesktopGates(session, QDBusConnection::systemBus());
  const auto service =
      idle::ScreenSaverService::Offer(session, [&] { return watcher && watcher->SaverRunning(); });
  // Added last and so asked last; without the service the desktop gates stand alone.
  if (service) {
    gates.push_back({"a program inhibits the idle", [&] { return service->Inhibited(); }});
  }
  watcher = std::make_unique<idle::SessionWatcher>(
      std::move(source), *after, std::move(gates),
      QCoreApplication::applicationDirPath() + QStringLiteral("/zunk"));
  watcher->Begin();
  const int status = QCoreApplication::exec();
  // Does nothing after an ending signal, whose callback has already stopped the saver; it matters
  // when a lost source ends the loop while the saver still plays.
  watcher->Stop();
  return status;
}
