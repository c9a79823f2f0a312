// The screenshot portal's protocol, against a portal of the test's own on a private bus, which
// answers from a thread of its own while the caller waits: the answer's picture comes back and
// its file goes; a refusal, silence, a bad answer, a portal that leaves and a missing portal or
// bus each come back as the reason, at once or within the limit; and nothing of the caller's
// thread runs while it waits.
#include "qt/wayland/portal_screenshot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>

#include "tests/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using platform::qt::PortalShot;
using platform::qt::TakePortalScreenshot;
using zunk::testing::TempFolder;

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

class FakeRequest final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

 public:
  using QObject::QObject;
  std::atomic<bool> closed = false;

 public Q_SLOTS:
  void Close() { closed = true; }
};

// Answers each request as the test set it, from the portal's own connection and thread. The
// test sets the answer before it asks, and reads what was asked once the answer is back.
class FakeScreenshot final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

 public:
  explicit FakeScreenshot(QDBusConnection bus) : bus_(bus) {}

  std::optional<uint> response;  // none: the portal never answers
  QString uri;
  int delay_ms = 0;
  bool leave = false;  // the portal leaves the bus once it has taken the request
  QVariantMap options;
  FakeRequest request{this};

 public Q_SLOTS:
  QDBusObjectPath Screenshot(const QString&, const QVariantMap& asked, const QDBusMessage& call) {
    options = asked;
    const QString sender = call.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                             .arg(sender, asked.value(QStringLiteral("handle_token")).toString());
    bus_.registerObject(path, &request, QDBusConnection::ExportAllSlots);
    if (leave) QTimer::singleShot(delay_ms, this, [this] { bus_.unregisterService(kPortal); });
    if (response && !leave) {
      QDBusMessage answer = QDBusMessage::createTargetedSignal(call.service(), path, kRequest,
                                                               QStringLiteral("Response"));
      answer << *response << QVariantMap{{QStringLiteral("uri"), uri}};
      QTimer::singleShot(delay_ms, this, [this, answer] { bus_.send(answer); });
    }
    return QDBusObjectPath(path);
  }

 private:
  QDBusConnection bus_;
};

// A session bus of the suite's own, with no services to start.
class PortalScreenshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    config_ = std::make_unique<TempFolder>();
    const auto file = config_->Path() / "bus.conf";
    std::ofstream(file)
        << "<busconfig><type>session</type><listen>unix:tmpdir=" << config_->Path().string()
        << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
           "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
           "<allow own=\"*\"/></policy>"
           "</busconfig>\n";
    daemon_ = std::make_unique<QProcess>();
    daemon_->start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                    QStringLiteral("--config-file=%1").arg(QString::fromStdString(file.string()))});
    while (!daemon_->canReadLine() && daemon_->waitForReadyRead(10000)) {
    }
    address_ = QString::fromUtf8(daemon_->readLine()).trimmed();
  }
  static void TearDownTestSuite() {
    daemon_->kill();
    daemon_->waitForFinished();
    daemon_.reset();
    config_.reset();
  }

  void SetUp() override {
    ASSERT_FALSE(address_.isEmpty()) << "dbus-daemon did not start";
    portal_.moveToThread(&portal_thread_);
    no_screenshots_.moveToThread(&portal_thread_);
    portal_thread_.start();
  }
  void TearDown() override {
    portal_bus_.unregisterService(kPortal);
    portal_bus_.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    portal_thread_.quit();
    portal_thread_.wait();
    // The connection closes once no handle holds it, before the application goes.
    portal_bus_ = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
  }

  // The portal at its place on the bus, serving `interface`.
  void Serve(QObject& interface) {
    portal_bus_.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &interface,
                               QDBusConnection::ExportAllSlots);
    ASSERT_TRUE(portal_bus_.registerService(kPortal));
  }

  // A PNG of one colour, new, in the test's folder, and its URI.
  QString NewPicture(const char* name, QColor colour) {
    QImage desktop(7, 5, QImage::Format_RGB32);
    desktop.fill(colour);
    const QString file = QString::fromStdString((folder_.Path() / name).string());
    EXPECT_TRUE(desktop.save(file));
    return file;
  }

  PortalShot Take(std::chrono::milliseconds limit = 10s) {
    return TakePortalScreenshot(address_, limit);
  }

  static inline std::unique_ptr<TempFolder> config_;
  static inline std::unique_ptr<QProcess> daemon_;
  static inline QString address_;

  int argc_ = 1;
  char name_[16] = "qt_port_tests";
  char* argv_[2] = {name_, nullptr};
  QCoreApplication application_{argc_, argv_};
  QDBusConnection portal_bus_ = QDBusConnection::connectToBus(address_, QStringLiteral("portal"));
  FakeScreenshot portal_{portal_bus_};
  QObject no_screenshots_;  // a portal object that offers no interface
  QThread portal_thread_;
  TempFolder folder_;
};

TEST_F(PortalScreenshot, TheAnsweredPictureComesBackAndItsFileIsRemoved) {
  const QString file = NewPicture("out.png", QColor(10, 200, 30));
  portal_.response = 0;
  portal_.uri = QUrl::fromLocalFile(file).toString();
  Serve(portal_);
  const PortalShot shot = Take();
  EXPECT_EQ(shot.failure, QString());
  EXPECT_EQ(shot.image.pixel(3, 2), qRgb(10, 200, 30));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(portal_.options.value(QStringLiteral("interactive")), QVariant(false));
  EXPECT_EQ(portal_.options.value(QStringLiteral("handle_token")),
            QVariant(QStringLiteral("qt_port_tests_screenshot")));
  EXPECT_FALSE(portal_.request.closed);
}

TEST_F(PortalScreenshot, EachAnswerWithoutAPictureSaysWhyAndLeavesTheFileAlone) {
  const QString no_png = QString::fromStdString((folder_.Path() / "thesis.odt").string());
  std::ofstream(no_png.toStdString()) << "not a picture";
  const struct {
    std::optional<uint> response;
    QString uri;
    QString failure;
  } cases[] = {
      {1, {}, QStringLiteral("the desktop portal's screenshot was refused")},
      {2, {}, QStringLiteral("the desktop portal could not take the screenshot")},
      {0, QStringLiteral("https://zunk.example.org/out.png"),
       QStringLiteral("the desktop portal's screenshot is no file")},
      {0, {}, QStringLiteral("the desktop portal's screenshot is no file")},
      {0, QUrl::fromLocalFile(no_png).toString(),
       QStringLiteral("the desktop portal's screenshot %1 is not a picture").arg(no_png)},
  };
  Serve(portal_);
  for (const auto& answer : cases) {
    portal_.response = answer.response;
    portal_.uri = answer.uri;
    EXPECT_EQ(Take().failure, answer.failure);
  }
  EXPECT_TRUE(QFile::exists(no_png));
}

TEST_F(PortalScreenshot, SilenceIsWaitedForWithinTheLimitAndTheRequestWithdrawn) {
  Serve(portal_);
  QElapsedTimer waited;
  waited.start();
  const PortalShot shot = Take(1s);
  EXPECT_LT(waited.elapsed(), 2000);
  EXPECT_TRUE(shot.image.isNull());
  EXPECT_EQ(shot.failure, QStringLiteral("the desktop portal gave no screenshot within 1 s"));
  QDeadlineTimer deadline(5s);
  while (!portal_.request.closed && !deadline.hasExpired()) QThread::msleep(10);
  EXPECT_TRUE(portal_.request.closed);
}

TEST_F(PortalScreenshot, APortalThatLeavesTheBusEndsTheWaitAtOnce) {
  portal_.leave = true;
  portal_.delay_ms = 100;
  Serve(portal_);
  QElapsedTimer waited;
  waited.start();
  EXPECT_EQ(Take(20s).failure,
            QStringLiteral("the desktop portal left the session bus before it answered"));
  EXPECT_LT(waited.elapsed(), 5000);
}

TEST_F(PortalScreenshot, NothingOfTheCallersThreadRunsWhileItWaits) {
  portal_.response = 0;
  portal_.uri = QUrl::fromLocalFile(NewPicture("late.png", Qt::blue)).toString();
  portal_.delay_ms = 300;
  Serve(portal_);
  int ticks = 0;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start();
  const PortalShot shot = Take();
  EXPECT_EQ(shot.failure, QString());
  EXPECT_EQ(ticks, 0);
}

TEST_F(PortalScreenshot, NoPortalNoScreenshotsAndNoBusEachSayWhy) {
  EXPECT_EQ(Take().failure, QStringLiteral("no desktop portal answers on the session bus"));
  Serve(no_screenshots_);
  EXPECT_EQ(Take().failure, QStringLiteral("the desktop portal takes no screenshots"));
  const QString nowhere = QStringLiteral("unix:path=%1")
                              .arg(QString::fromStdString((folder_.Path() / "none").string()));
  EXPECT_EQ(TakePortalScreenshot(nowhere, 1s).failure,
            QStringLiteral("there is no session bus to reach the desktop portal"));
}

}  // namespace

#include "portal_screenshot_test.moc"
