/*
 * Gets a picture of the whole desktop by talking to the desktop portal over D-Bus on a second
 * thread while the caller blocks. TakePortalScreenshot starts Converse, which opens a bus
 * connection and runs a Conversation on it. That checks the stored permission, subscribes to the
 * request's Response, makes the call, and turns whatever ended its event loop into a PortalShot.
 * Both threads hold the Shared state through a shared_ptr, so either may finish last. Subscribing
 * must come before the call, and the connection is dropped only once the Conversation using it is
 * gone.
 */
#include "qt/wayland/portal_screenshot.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "qt/wayland/portal_file.h"
#include "qt/wayland/screenshot_permission.h"

namespace platform::qt {
namespace {

using Clock = std::chrono::steady_clock;

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
// Time for the request's withdrawal to reach the portal once the limit has passed.
constexpr std::chrono::milliseconds kWithdrawal{500};
// Beyond the limit, how long the waiting thread allows a conversation held up inside a call of
// the bus's before it gives up on it.
constexpr std::chrono::seconds kHeldUp{2};

// Listed in the order a conversation passes through them; HeldUp words the timeout message by the
// last one reached.
enum class Step { kConnecting, kCalling, kAwaiting, kReading };

// What the waiting thread and the conversation's share.
struct Shared {
  // Guards step and shot, which the conversation writes and the waiting thread reads.
  std::mutex mutex;
  std::condition_variable done;
  Step step = Step::kConnecting;
  std::optional<PortalShot> shot;

  void Reached(Step next) {
    const std::lock_guard lock(mutex);
    step = next;
  }
  void Give(PortalShot given) {
    {
      const std::lock_guard lock(mutex);
      shot = std::move(given);
    }
    // The lock is already released here, so the woken thread does not at once block on it.
    done.notify_one();
  }
};

// Rounds down to whole seconds: 2500 ms gives "2", and anything under a second gives "0".
QString Seconds(std::chrono::milliseconds limit) {
  return QString::number(std::chrono::duration_cast<std::chrono::seconds>(limit).count());
}

PortalShot Failed(const QString& why) {
  return {{}, why};
}

// The request's Response signal, which the portal sends to the caller's connection alone, and
// the portal's leaving the bus.
class Answer final : public QObject {
  Q_OBJECT

 public:
  explicit Answer(QEventLoop& loop) : loop_(loop) {}

  bool Listen(QDBusConnection bus, const QString& path) {
    return bus.connect(kService, path, kRequest, QStringLiteral("Response"), this,
                       SLOT(Response(uint, QVariantMap)));
  }

  bool given = false;
  bool portal_left = false;
  // Read only once given is true; 2 falls into the default branch of Answered, a failure.
  uint code = 2;
  QVariantMap results;

 public Q_SLOTS:
  void Response(uint response, const QVariantMap& values) {
    given = true;
    code = response;
    results = values;
    loop_.quit();
  }
  void Left() {
    portal_left = true;
    loop_.quit();
  }

 private:
  QEventLoop& loop_;
};

// A request's token: the portal makes the request's path of it, under the caller's unique name,
// which is new with each connection.
QString Token() {
  // An object path element may hold only letters, digits and underscores, so an application named
  // "my-app" gives "my_app_screenshot".
  QString name = QCoreApplication::applicationName();
  name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
  return name + QStringLiteral("_screenshot");
}

QString RequestPath(const QDBusConnection& bus, const QString& token) {
  // The unique name ":1.42" loses its colon and has its dots replaced, giving "1_42" as the path
  // element.
  const QString sender = bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
  return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

QDBusMessage ScreenshotCall(const QString& token) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      kService, QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"));
  // The first argument is the parent window's identifier, the second the options; handle_token is
  // what makes the request's path predictable.
  call << QString()
       << QVariantMap{{QStringLiteral("handle_token"), token},
                      {QStringLiteral("interactive"), false}};
  return call;
}

// A call the bus ends as unanswered before the limit is one whose portal left the bus.
QString CallFailure(const QDBusError& error, bool time_left, std::chrono::milliseconds limit) {
  switch (error.type()) {
    case QDBusError::ServiceUnknown:
      return QStringLiteral("no desktop portal answers on the session bus");
    case QDBusError::UnknownObject:
    // Something owns the portal's name, but it has no Screenshot method at that path.
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
      return QStringLiteral("the desktop portal takes no screenshots");
    case QDBusError::NoReply:
    case QDBusError::Timeout:
      if (time_left)
        return QStringLiteral("the desktop portal left the session bus before it answered");
      return QStringLiteral("the desktop portal did not take the request within %1 s")
          .arg(Seconds(limit));
    default: return QStringLiteral("the desktop portal failed: %1").arg(error.message());
  }
}

PortalShot Delivered(const QVariantMap& results, timespec asked) {
  // A missing "uri" entry gives an empty URL, which is not a local file and so is refused below.
  const QUrl uri(results.value(QStringLiteral("uri")).toString());
  if (!uri.isLocalFile())
    return Failed(QStringLiteral("the desktop portal's screenshot is no file"));
  PortalFile file = TakePortalFile(uri.toLocalFile(), asked);
  return {std::move(file.image), file.failure};
}

// Runs the same loop a second time, until Close is answered or its call times out after 500 ms.
// Converse drops the connection soon afterwards, so the wait gives the message time to reach the
// portal.
void Withdraw(QDBusConnection bus, const QString& path, QEventLoop& loop) {
  QDBusPendingCallWatcher close(bus.asyncCall(
      QDBusMessage::createMethodCall(kService, path, kRequest, QStringLiteral("Close")),
      static_cast<int>(kWithdrawal.count())));
  QObject::connect(&close, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
  loop.exec();
}

// Why a conversation that reached the step gave no answer within the limit.
QString HeldUp(Step step, std::chrono::milliseconds limit) {
  switch (step) {
    case Step::kConnecting:
      return QStringLiteral("the session bus gave no answer within %1 s").arg(Seconds(limit));
    case Step::kCalling:
      return QStringLiteral("the desktop portal did not take the request within %1 s")
          .arg(Seconds(limit));
    case Step::kAwaiting:
      return QStringLiteral("the desktop portal gave no screenshot within %1 s")
          .arg(Seconds(limit));
    case Step::kReading: break;
  }
  return QStringLiteral("the desktop portal's screenshot could not be read within %1 s")
      .arg(Seconds(limit));
}

// Why the request is not to be made, as the desktop's stored answer stands; empty if it is.
QString Unasked(ScreenshotPermission permission, PortalQuestion question) {
  // Here only kNotAsked lets the request go ahead; kYes, kNo and kUnknown all stop it.
  if (question == PortalQuestion::kAskIfUnanswered) {
    return permission == ScreenshotPermission::kNotAsked
               ? QString()
               : QStringLiteral("the desktop has its answer already");
  }
  switch (permission) {
    case ScreenshotPermission::kNo:
      return QStringLiteral(
          "the desktop lets no program take screenshots; its privacy settings can allow it");
    case ScreenshotPermission::kNotAsked:
      return QStringLiteral(
                 "the desktop would first ask on the screen whether programs may take "
                 "screenshots; %1's settings dialog asks it")
          .arg(QCoreApplication::applicationName());
    case ScreenshotPermission::kYes:
    case ScreenshotPermission::kUnknown: break;
  }
  return {};
}

// One request from the permission check to its outcome. It is created and run on the
// conversation's thread, because the loop and the Answer belong to the thread that makes them.
class Conversation {
 public:
  Conversation(QDBusConnection bus, Shared& shared, Clock::time_point deadline,
               std::chrono::milliseconds limit, PortalQuestion question)
      : bus_(std::move(bus)),
        shared_(shared),
        deadline_(deadline),
        limit_(limit),
        question_(question) {}

  PortalShot Run() {
    if (!bus_.isConnected()) {
      return Failed(QStringLiteral("there is no session bus to reach the desktop portal"));
    }
    constexpr std::chrono::milliseconds kLookup{5000};
    // This lookup blocks, for 5 s at most or for what is left of the limit if that is less. The
    // step is still kConnecting meanwhile, so a hold-up here is reported as the bus not answering.
    const QString unasked =
        Unasked(StoredScreenshotPermission(bus_, std::min(kLookup, TimeLeft())), question_);
    if (!unasked.isEmpty()) return Failed(unasked);
    shared_.Reached(Step::kCalling);
    // Without this watcher, a portal that took the request and then exited would be noticed only
    // at the deadline.
    QDBusServiceWatcher watcher(kService, bus_, QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, &answer_, &Answer::Left);
    answer_.Listen(bus_, path_);  // before the call, so no answer can come first
    // Wall-clock time, because it is compared with the file's times. Taken any earlier it would
    // admit older files; taken after the call it could rule out a file written quickly.
    timespec asked{};
    clock_gettime(CLOCK_REALTIME, &asked);
    QDBusPendingCallWatcher call(bus_.asyncCall(ScreenshotCall(token_), MillisecondsLeft()));
    QObject::connect(&call, &QDBusPendingCallWatcher::finished, &loop_, [&] { Called(call); });
    // The call's own timeout ends with its reply, so this timer is what bounds the wait for the
    // Response signal.
    QTimer::singleShot(MillisecondsLeft(), &loop_, &QEventLoop::quit);
    loop_.exec();
    return Outcome(call, asked);
  }

 private:
  std::chrono::milliseconds TimeLeft() const {
    // At least 1 ms: past the deadline the difference is zero or negative, and D-Bus reads a
    // timeout of -1 as its own default.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    return std::max(left, std::chrono::milliseconds{1});
  }

  int MillisecondsLeft() const { return static_cast<int>(TimeLeft().count()); }

  // An error ends the loop at once and Outcome reads it from the call. Success leaves the loop
  // running, since the reply carries only the request's path and the picture comes later with
  // Response. If that path differs from the expected one, path_ changes too, so that Withdraw
  // closes the right request.
  void Called(const QDBusPendingCallWatcher& call) {
    const QDBusPendingReply<QDBusObjectPath> reply = call;
    if (reply.isError()) return loop_.quit();
    shared_.Reached(Step::kAwaiting);
    // A portal older than handle tokens makes a path of its own.
    if (reply.value().path() != path_) answer_.Listen(bus_, path_ = reply.value().path());
  }

  PortalShot Outcome(const QDBusPendingCallWatcher& call, timespec asked) {
    if (call.isError()) return Failed(CallFailure(call.error(), Clock::now() < deadline_, limit_));
    // Checked before portal_left, so a portal that answers and then leaves the bus still delivers
    // its picture.
    if (answer_.given) return Answered(asked);
    if (answer_.portal_left) {
      return Failed(QStringLiteral("the desktop portal left the session bus before it answered"));
    }
    // Worded before Withdraw, which runs the loop again and may let the call finish, changing what
    // isFinished says.
    const PortalShot none =
        Failed(HeldUp(call.isFinished() ? Step::kAwaiting : Step::kCalling, limit_));
    Withdraw(bus_, path_, loop_);
    return none;
  }

  PortalShot Answered(timespec asked) {
    switch (answer_.code) {
      // The step is set before the file is touched, so a read that stalls past the deadline is
      // reported as a reading failure.
      case 0: shared_.Reached(Step::kReading); return Delivered(answer_.results, asked);
      case 1: return Failed(QStringLiteral("the desktop portal's screenshot was refused"));
      default: return Failed(QStringLiteral("the desktop portal could not take the screenshot"));
    }
  }

  QDBusConnection bus_;
  Shared& shared_;
  Clock::time_point deadline_;
  std::chrono::milliseconds limit_;
  PortalQuestion question_;
  // Members are initialised in declaration order: answer_ binds to loop_, and path_ is built from
  // bus_ and token_, so each must stay below what it uses.
  QEventLoop loop_;
  Answer answer_{loop_};
  QString token_ = Token();
  QString path_ = RequestPath(bus_, token_);
};

// On the conversation's own thread, which owns its share of the state with the waiting one.
void Converse(const std::shared_ptr<Shared>& shared, const QString& bus_address,
              Clock::time_point deadline, std::chrono::milliseconds limit,
              PortalQuestion question) {
  // Qt finds connections by name, and a name in use would return the existing one. The address of
  // Shared is unique while this thread holds it, so simultaneous conversations stay apart.
  const QString name =
      QStringLiteral("portal-screenshot-%1").arg(reinterpret_cast<quintptr>(shared.get()));
  {
    QDBusConnection bus = bus_address.isEmpty()
                              ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)
                              : QDBusConnection::connectToBus(bus_address, name);
    shared->Give(Conversation(bus, *shared, deadline, limit, question).Run());
  }
  // Comes after the block because Qt keeps a connection open as long as a QDBusConnection object
  // still refers to it.
  QDBusConnection::disconnectFromBus(name);
}

}  // namespace

PortalShot TakePortalScreenshot(const QString& bus_address, std::chrono::milliseconds limit,
                                PortalQuestion question) {
  const Clock::time_point deadline = Clock::now() + limit;
  const auto shared = std::make_shared<Shared>();
  std::thread conversation(Converse, shared, bus_address, deadline, limit, question);
  std::unique_lock lock(shared->mutex);
  // With a limit of 10 s this waits up to 12.5 s, leaving room for the withdrawal and a late
  // result. The predicate covers spurious wake-ups and a shot given before the wait began.
  if (!shared->done.wait_until(lock, deadline + kWithdrawal + kHeldUp,
                               [&] { return shared->shot.has_value(); })) {
    // Held up inside the bus library, where nothing ends it: it is left to end on its own.
    conversation.detach();
    // The lock is held again after the failed wait, so step can be read. The detached thread keeps
    // Shared alive through its own pointer.
    return Failed(HeldUp(shared->step, limit));
  }
  PortalShot shot = std::move(*shared->shot);
  lock.unlock();
  // The shot has been given, so the thread has little left to do but drop its connection.
  conversation.join();
  return shot;
}

}  // namespace platform::qt

#include "portal_screenshot.moc"
