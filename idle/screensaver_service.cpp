/*
 * Keeps the inhibitions that other programs ask for over the session bus, as a map from cookie to
 * caller that counts as inhibited while it has an entry. Offer claims the bus name first and only
 * then builds the object and puts it on its paths. Calls arrive in handleMessage, which picks the
 * method by name and sends its answer; entries leave through UnInhibit or when the watcher sees
 * the caller go.
 */
#include "idle/screensaver_service.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <array>

namespace idle {
namespace {

constexpr char kName[] = "org.freedesktop.ScreenSaver";
// Programs call it at either path.
constexpr std::array<const char*, 2> kPaths{"/org/freedesktop/ScreenSaver", "/ScreenSaver"};

}  // namespace

std::unique_ptr<ScreenSaverService> ScreenSaverService::Offer(QDBusConnection bus,
                                                              std::function<bool()> saver_running) {
  if (!bus.isConnected() || bus.interface() == nullptr) return nullptr;
  const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> taken =
      bus.interface()->registerService(kName, QDBusConnectionInterface::DontQueueService,
                                       QDBusConnectionInterface::DontAllowReplacement);
  // A valid reply only says that the bus answered; the value says whether the name was won. As
  // queueing is off, a name owned elsewhere fails here at once and is not handed over later.
  if (!taken.isValid() || taken.value() != QDBusConnectionInterface::ServiceRegistered) {
    return nullptr;
  }
  // The constructor is private, out of reach of make_unique.
  std::unique_ptr<ScreenSaverService> service(
      new ScreenSaverService(bus, std::move(saver_running)));
  // One object serves both paths, so a cookie given at one can be ended at the other.
  for (const char* path : kPaths) bus.registerVirtualObject(path, service.get());
  return service;
}

ScreenSaverService::ScreenSaverService(QDBusConnection bus, std::function<bool()> saver_running)
    : bus_(bus), saver_running_(std::move(saver_running)) {
  callers_.setConnection(bus_);
  callers_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
  QObject::connect(
      &callers_, &QDBusServiceWatcher::serviceUnregistered, [this](const QString& caller) {
        // A caller may hold several cookies; all of them go at once, and its name needs no more
        // watching.
        std::erase_if(inhibitions_, [&](const auto& held) { return held.second == caller; });
        callers_.removeWatchedService(caller);
      });
}

ScreenSaverService::~ScreenSaverService() {
  for (const char* path : kPaths) bus_.unregisterObject(path);
  bus_.unregisterService(kName);
}

QString ScreenSaverService::introspect(const QString&) const {
  return QStringLiteral(
      "<interface name=\"org.freedesktop.ScreenSaver\">"
      "<method name=\"Inhibit\"><arg name=\"application_name\" type=\"s\" direction=\"in\"/>"
      "<arg name=\"reason_for_inhibit\" type=\"s\" direction=\"in\"/>"
      "<arg name=\"cookie\" type=\"u\" direction=\"out\"/></method>"
      "<method name=\"UnInhibit\"><arg name=\"cookie\" type=\"u\" direction=\"in\"/></method>"
      "<method name=\"GetActive\"><arg type=\"b\" direction=\"out\"/></method>"
      "</interface>");
}

// False leaves the message to QtDBus as not handled; a call that names no interface is declined
// this way too.
bool ScreenSaverService::handleMessage(const QDBusMessage& message, const QDBusConnection&) {
  if (message.interface() != QLatin1String(kName)) return false;
  QDBusMessage answer;
  if (message.member() == QLatin1String("Inhibit")) {
    answer = Inhibit(message);
  } else if (message.member() == QLatin1String("UnInhibit")) {
    answer = UnInhibit(message);
  } else if (message.member() == QLatin1String("GetActive")) {
    answer = message.createReply(QVariant(saver_running_()));
  } else {
    return false;
  }
  bus_.send(answer);
  return true;
}

QDBusMessage ScreenSaverService::Inhibit(const QDBusMessage& message) {
  if (message.signature() != QLatin1String("ss")) {
    return message.createErrorReply(QDBusError::InvalidArgs, "Inhibit takes two strings");
  }
  // Cookies count up from 1, so a program that inhibits twice holds two entries and must end each
  // by its own cookie.
  const quint32 cookie = next_cookie_++;
  inhibitions_.emplace(cookie, message.service());
  callers_.addWatchedService(message.service());
  // A caller gone before the watch began is let go of here, as the watch would have.
  if (!bus_.interface()->isServiceRegistered(message.service())) inhibitions_.erase(cookie);
  return message.createReply(QVariant(cookie));
}

// Only the program that asked for an inhibition can end it.
QDBusMessage ScreenSaverService::UnInhibit(const QDBusMessage& message) {
  // The signature is tested before the argument is read, so at(0) never meets an empty list; a
  // malformed call gets the same error as an unknown cookie.
  const auto held = message.signature() == QLatin1String("u")
                        ? inhibitions_.find(message.arguments().at(0).toUInt())
                        : inhibitions_.end();
  if (held == inhibitions_.end() || held->second != message.service()) {
    return message.createErrorReply(QDBusError::InvalidArgs, "no such inhibition of this caller");
  }
  // The caller stays watched even if this was its last entry; when it leaves, there is simply
  // nothing to erase.
  inhibitions_.erase(held);
  return message.createReply();
}

}  // namespace idle
