#include "idle/gnome/mutter_idle.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QObject>
#include <optional>

namespace idle {
namespace {

constexpr char kService[] = "org.gnome.Mutter.IdleMonitor";
constexpr char kPath[] = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr char kInterface[] = "org.gnome.Mutter.IdleMonitor";
// A shell that has not answered within it is taken to answer never, so a stuck one cannot hold
// zunk-idle up for good.
constexpr int kAnswerMs = 5000;

QDBusMessage MonitorCall(const char* method, const QVariantList& arguments = {}) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  call.setArguments(arguments);
  call.setAutoStartService(false);
  return call;
}

template <typename Answer>
std::optional<Answer> Ask(const QDBusConnection& bus, const QDBusMessage& call) {
  const QDBusReply<Answer> reply = bus.call(call, QDBus::Block, kAnswerMs);
  if (!reply.isValid()) return std::nullopt;
  return reply.value();
}

bool MonitorOnBus(const QDBusConnection& bus) {
  if (!bus.isConnected()) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
  call.setArguments({QString::fromLatin1(kService)});
  return Ask<bool>(bus, call).value_or(false);
}

// One idle watch of the delay for the whole run, which the monitor fires again each time the
// session has been idle that long since its last input; and, while idle, a watch on the next
// input, which the monitor fires once and then forgets.
class MutterIdle final : public QObject, public IdleSource {
  Q_OBJECT

 public:
  explicit MutterIdle(QDBusConnection bus)
      : bus_(std::move(bus)),
        shell_(QString::fromLatin1(kService), bus_, QDBusServiceWatcher::WatchForOwnerChange) {
    // The watches live in the shell that owned the name: one that left or was replaced took
    // them with it.
    QObject::connect(&shell_, &QDBusServiceWatcher::serviceOwnerChanged, this,
                     [this] { Lose("GNOME Shell is gone"); });
  }

  void Watch(std::chrono::seconds after, IdleEvents events) override {
    after_ = after;
    events_ = std::move(events);
    if (!bus_.connect(kService, kPath, kInterface, QStringLiteral("WatchFired"), this,
                      SLOT(Fired(uint)))) {
      Lose("GNOME's idle monitor cannot be heard");
      return;
    }
    const auto ms = static_cast<qulonglong>(std::chrono::milliseconds{after}.count());
    idle_watch_ = Ask<uint>(bus_, MonitorCall("AddIdleWatch", {QVariant(ms)}));
    if (!idle_watch_) Lose("GNOME's idle monitor does not answer");
  }

 private Q_SLOTS:
  void Fired(uint id) {
    if (lost_) return;
    if (id == idle_watch_) {
      // Idle once more while still idle: input came that no watch on input saw (it could not
      // be added), and it is told late rather than never.
      if (idle_) Active();
      Idle();
    } else if (id == active_watch_) {
      active_watch_.reset();
      Active();
    }
  }

 private:
  void Idle() {
    active_watch_ = Ask<uint>(bus_, MonitorCall("AddUserActiveWatch"));
    // Input between the idle watch's firing and the watch on input shows in the idle time alone:
    // the session is active again, and its idle is not told at all.
    const std::optional<qulonglong> idle_ms = Ask<qulonglong>(bus_, MonitorCall("GetIdletime"));
    if (idle_ms && std::chrono::milliseconds(*idle_ms) < after_) {
      ForgetActiveWatch();
      return;
    }
    idle_ = true;
    events_.idle();
  }

  void Active() {
    idle_ = false;
    ForgetActiveWatch();
    events_.active();
  }

  // Not waited for: the answer would tell nothing.
  void ForgetActiveWatch() {
    if (!active_watch_) return;
    bus_.send(MonitorCall("RemoveWatch", {*active_watch_}));
    active_watch_.reset();
  }

  // Before the watch began there is no one to tell: the watch's own calls then fail, or reach the
  // shell that replaced this one.
  void Lose(const char* why) {
    if (lost_ || !events_.lost) return;
    lost_ = true;
    events_.lost(why);
  }

  QDBusConnection bus_;
  QDBusServiceWatcher shell_;
  std::chrono::seconds after_{};
  IdleEvents events_;
  std::optional<uint> idle_watch_;
  std::optional<uint> active_watch_;
  bool idle_ = false;
  bool lost_ = false;
};

}  // namespace

std::unique_ptr<IdleSource> OpenMutterIdle() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!MonitorOnBus(bus)) return nullptr;
  return std::make_unique<MutterIdle>(bus);
}

}  // namespace idle

#include "mutter_idle.moc"
