#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <functional>
#include <map>
#include <memory>

namespace idle {

// org.freedesktop.ScreenSaver, offered where no desktop offers it (on a bare X11 or wlroots
// session), so that the programs that ask it to hold the saver back (browsers, video players)
// are heard: an inhibition lasts until its UnInhibit or until the program that asked leaves the
// bus. GetActive tells whether the saver plays.
class ScreenSaverService final : public QDBusVirtualObject {
 public:
  // None where the bus is not there or the name is taken.
  static std::unique_ptr<ScreenSaverService> Offer(QDBusConnection bus,
                                                   std::function<bool()> saver_running);
  ~ScreenSaverService() override;

  bool Inhibited() const { return !inhibitions_.empty(); }

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  ScreenSaverService(QDBusConnection bus, std::function<bool()> saver_running);
  QDBusMessage Inhibit(const QDBusMessage& message);
  QDBusMessage UnInhibit(const QDBusMessage& message);

  QDBusConnection bus_;
  std::function<bool()> saver_running_;
  QDBusServiceWatcher callers_;
  std::map<quint32, QString> inhibitions_;  // cookie → the caller's unique name
  quint32 next_cookie_ = 1;
};

}  // namespace idle
