// The screenshot portal's protocol, against a portal of the test's own on a private bus: the
// answer's picture comes back and its file goes; a refusal, silence, a bad answer and a missing
// portal or bus each come back as the reason, and silence withdraws the request.
#include "qt/portal_screenshot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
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
  bool closed = false;

 public Q_SLOTS:
  void Close() { closed = true; }
};

// Answers each request as the test set it, from the portal's own connection.
class FakeScreenshot final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

 public:
  explicit FakeScreenshot(QDBusConnection bus) : bus_(bus) {}

  std::optional<uint> response;  // none: the portal never answers
  QString uri;
  QVariantMap options;
  FakeRequest request;

 public Q_SLOTS:
  QDBusObjectPath Screenshot(const QString&, const QVariantMap& asked, const QDBusMessage& call) {
    options = asked;
    const QString sender = call.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                             .arg(sender, asked.value(QStringLiteral("handle_token")).toString());
    bus_.registerObject(path, &request, QDBusConnection::ExportAllSlots);
    if (response) {
      QDBusMessage answer = QDBusMessage::createTargetedSignal(call.service(), path, kRequest,
                                                               QStringLiteral("Response"));
      answer << *response << QVariantMap{{QStringLiteral("uri"), uri}};
      QTimer::singleShot(0, this, [this, answer] { bus_.send(answer); });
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
    std::ofstream(file) << "<busconfig><type>session</type><listen>unix:tmpdir="
                        << config_->Path().string()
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

  void SetUp() override { ASSERT_FALSE(address_.isEmpty()) << "dbus-daemon did not start"; }
  void TearDown() override {
    portal_bus_.unregisterService(kPortal);
    portal_bus_.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    // The connections close once no handle holds them, before the application goes.
    caller_bus_ = portal_bus_ = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(QStringLiteral("caller"));
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
  }

  // The portal at its place on the bus, serving `interface`.
  void Serve(QObject& interface) {
    portal_bus_.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &interface,
                               QDBusConnection::ExportAllSlots);
    ASSERT_TRUE(portal_bus_.registerService(kPortal));
  }

  PortalShot Take(std::chrono::milliseconds wait = 10s) {
    return TakePortalScreenshot(caller_bus_, wait);
  }

  static inline std::unique_ptr<TempFolder> config_;
  static inline std::unique_ptr<QProcess> daemon_;
  static inline QString address_;

  int argc_ = 1;
  char name_[16] = "qt_port_tests";
  char* argv_[2] = {name_, nullptr};
  QCoreApplication application_{argc_, argv_};
  QDBusConnection caller_bus_ = QDBusConnection::connectToBus(address_, QStringLiteral("caller"));
  QDBusConnection portal_bus_ = QDBusConnection::connectToBus(address_, QStringLiteral("portal"));
  FakeScreenshot portal_{portal_bus_};
  TempFolder folder_;
};

TEST_F(PortalScreenshot, TheAnsweredPictureComesBackAndItsFileIsRemoved) {
  QImage desktop(7, 5, QImage::Format_RGB32);
  desktop.fill(QColor(10, 200, 30));
  desktop.setPixel(3, 2, qRgb(250, 0, 0));
  const QString file = QString::fromStdString((folder_.Path() / "out.png").string());
  ASSERT_TRUE(desktop.save(file));
  portal_.response = 0;
  portal_.uri = QUrl::fromLocalFile(file).toString();
  Serve(portal_);
  const PortalShot shot = Take();
  EXPECT_EQ(shot.failure, QString());
  EXPECT_EQ(shot.image.convertToFormat(QImage::Format_RGB32), desktop);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(portal_.options.value(QStringLiteral("interactive")), QVariant(false));
  EXPECT_FALSE(portal_.request.closed);
}

TEST_F(PortalScreenshot, EachAnswerWithoutAPictureSaysWhy) {
  const QString no_png = QString::fromStdString((folder_.Path() / "not.png").string());
  std::ofstream(no_png.toStdString()) << "not a picture";
  const struct {
    std::optional<uint> response;
    QString uri;
    const char* failure;
  } cases[] = {
      {1, {}, "the desktop portal's screenshot was refused"},
      {2, {}, "the desktop portal could not take the screenshot"},
      {0, QStringLiteral("https://zunk.example.org/out.png"),
       "the desktop portal's screenshot is no file"},
      {0, QUrl::fromLocalFile(no_png).toString(), "the desktop portal's screenshot is unreadable"},
  };
  Serve(portal_);
  for (const auto& answer : cases) {
    portal_.response = answer.response;
    portal_.uri = answer.uri;
    EXPECT_EQ(Take().failure, QString::fromLatin1(answer.failure)) << answer.failure;
  }
  EXPECT_FALSE(QFile::exists(no_png));
}

TEST_F(PortalScreenshot, SilenceIsWaitedForBoundedlyAndTheRequestWithdrawn) {
  Serve(portal_);
  const PortalShot shot = Take(1s);
  EXPECT_TRUE(shot.image.isNull());
  EXPECT_EQ(shot.failure, QStringLiteral("the desktop portal gave no screenshot within 1 s"));
  QDeadlineTimer deadline(5s);
  while (!portal_.request.closed && !deadline.hasExpired()) QCoreApplication::processEvents();
  EXPECT_TRUE(portal_.request.closed);
}

TEST_F(PortalScreenshot, NoPortalNoScreenshotsAndNoBusEachSayWhy) {
  EXPECT_EQ(Take().failure, QStringLiteral("no desktop portal answers on the session bus"));
  QObject elsewhere;
  Serve(elsewhere);
  EXPECT_EQ(Take().failure, QStringLiteral("the desktop portal takes no screenshots"));
  EXPECT_EQ(TakePortalScreenshot(QDBusConnection(QStringLiteral("none")), 1s).failure,
            QStringLiteral("there is no session bus to reach the desktop portal"));
}

}  // namespace

#include "portal_screenshot_test.moc"
