/*
 * Asks the desktop portal for a screenshot over D-Bus and waits for it in a nested event loop. The
 * portal answers twice: the method call returns the path of a request object, and that object's
 * Response signal later brings the result. Listening starts on the predicted path before the call
 * goes out. The loop ends on the signal, a failed call or the time limit, and what was received by
 * then decides between an image, a reason for failure and withdrawing the request.
 */
#include "qt/portal_screenshot.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

namespace platform::qt {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// The request's Response signal, which the portal sends to the caller's connection alone.
class Answer final : public QObject {
  Q_OBJECT

 public:
  explicit Answer(QEventLoop& loop) : loop_(loop) {}

  bool Listen(QDBusConnection bus, const QString& path) {
    return bus.connect(kService, path, kRequest, QStringLiteral("Response"), this,
                       SLOT(Response(uint, QVariantMap)));
  }

  bool given = false;
  // Until a response comes, the code is one that Answered takes as a failure, not the 0 of
  // success.
  uint code = 2;
  QVariantMap results;

 public Q_SLOTS:
  void Response(uint response, const QVariantMap& values) {
    given = true;
    code = response;
    results = values;
    loop_.quit();
  }

 private:
  QEventLoop& loop_;
};

// The process id and a running count keep tokens apart, so two requests on one connection get
// different paths: process 1234 makes zunk1234_1, then zunk1234_2.
QString NewToken() {
  static int count = 0;
  return QStringLiteral("zunk%1_%2").arg(QCoreApplication::applicationPid()).arg(++count);
}

// Where the portal puts the request it makes for a token: the caller's unique name without
// its colon and with its dots as underscores.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
  // A unique name of ":1.42" becomes "1_42".
  const QString sender = bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
  return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

QDBusMessage ScreenshotCall(const QString& token) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      kService, QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"));
  call << QString() << QVariantMap{{QStringLiteral("handle_token"), token},
                                   {QStringLiteral("interactive"), false}};
  return call;
}

// Whole seconds, rounded down: 1500 ms reads as 1.
QString Seconds(std::chrono::milliseconds wait) {
  return QString::number(std::chrono::duration_cast<std::chrono::seconds>(wait).count());
}

QString CallFailure(const QDBusError& error, std::chrono::milliseconds wait) {
  switch (error.type()) {
    case QDBusError::ServiceUnknown:
      return QStringLiteral("no desktop portal answers on the session bus");
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
      return QStringLiteral("the desktop portal takes no screenshots");
    case QDBusError::NoReply:
    case QDBusError::Timeout:
      return QStringLiteral("the desktop portal gave no answer within %1 s").arg(Seconds(wait));
    default:
      return QStringLiteral("the desktop portal failed: %1").arg(error.message());
  }
}

PortalShot Delivered(const QVariantMap& results) {
  const QUrl uri(results.value(QStringLiteral("uri")).toString());
  if (!uri.isLocalFile()) return {{}, QStringLiteral("the desktop portal's screenshot is no file")};
  const QString file = uri.toLocalFile();
  QImage image(file);
  // The image is already in memory, so the file can go, and it goes even when it could not be
  // read.
  QFile::remove(file);
  if (image.isNull()) return {{}, QStringLiteral("the desktop portal's screenshot is unreadable")};
  return {image, {}};
}

PortalShot Answered(const Answer& answer) {
  switch (answer.code) {
    case 0:
      return Delivered(answer.results);
    case 1:
      return {{}, QStringLiteral("the desktop portal's screenshot was refused")};
    default:
      return {{}, QStringLiteral("the desktop portal could not take the screenshot")};
  }
}

// NoBlock sends the Close without waiting for a reply, so withdrawing adds nothing to the time
// already spent.
void Withdraw(QDBusConnection bus, const QString& path) {
  bus.call(QDBusMessage::createMethodCall(kService, path, kRequest, QStringLiteral("Close")),
           QDBus::NoBlock);
}

}  // namespace

PortalShot TakePortalScreenshot(const QDBusConnection& bus, std::chrono::milliseconds wait) {
  if (!bus.isConnected()) {
    return {{}, QStringLiteral("there is no session bus to reach the desktop portal")};
  }
  // The loop is declared before the answer, which keeps a reference to it and quits it from the
  // signal.
  QEventLoop loop;
  Answer answer(loop);
  const QString token = NewToken();
  QString path = RequestPath(bus, token);
  answer.Listen(bus, path);  // before the call, so no answer can come first
  QDBusPendingCallWatcher call(bus.asyncCall(ScreenshotCall(token), static_cast<int>(wait.count())));
  // A failed call ends the wait at once, since no Response will follow. Otherwise path is updated
  // to the one the portal returned, so that Withdraw closes the request that really exists.
  QObject::connect(&call, &QDBusPendingCallWatcher::finished, &loop, [&] {
    const QDBusPendingReply<QDBusObjectPath> reply = call;
    if (reply.isError()) return loop.quit();
    // A portal older than handle tokens makes a path of its own.
    if (reply.value().path() != path) answer.Listen(bus, path = reply.value().path());
  });
  // The wait covers the call and the response together; with the loop as its context, the timer
  // can't fire once this function has returned.
  QTimer::singleShot(wait, &loop, &QEventLoop::quit);
  // Keys and clicks are held back meanwhile, so the user's input can't re-enter the program from
  // inside this call.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (call.isError()) return {{}, CallFailure(call.error(), wait)};
  if (answer.given) return Answered(answer);
  Withdraw(bus, path);
  return {{}, QStringLiteral("the desktop portal gave no screenshot within %1 s").arg(Seconds(wait))};
}

}  // namespace platform::qt

#include "portal_screenshot.moc"
