// The Qt port's windows on Qt's offscreen platform: a window released while its events are still
// queued lets none of them reach what it pointed at, and an area wider than the band is painted
// whole.
#include "qt/window_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWindow>
#include <memory>

#include "drawing/scene.h"
#include "qt/cursors.h"
#include "qt/qt_window.h"
#include "toolkit/window_events.h"

namespace {

using platform::Scene;
using platform::qt::QtWindow;
using platform::qt::WindowWidget;

constexpr platform::Color kPink = 0x00C0C0FF;

class CountedEvents final : public platform::WindowEvents {
 public:
  bool KeyDown(std::int16_t, std::int16_t) override { return ++count > 0; }
  void CloseRequested() override { ++count; }
  void MouseDown(std::int16_t, std::int16_t, std::int32_t, std::int32_t) override { ++count; }
  void MouseUp(std::int16_t, std::int16_t, std::int32_t, std::int32_t) override { ++count; }
  int count = 0;
};

class QtWindows : public ::testing::Test {
 protected:
  int argc_ = 1;
  char name_[16] = "qt_port_tests";
  char* argv_[2] = {name_, nullptr};
  QApplication application_{argc_, argv_};
};

// The toolkit frees a window's scene and events with it, while Qt deletes the widget later.
TEST_F(QtWindows, AReleasedWindowPassesOnNoQueuedEvent) {
  CountedEvents events;
  auto scene = std::make_unique<Scene>(kPink);
  scene->SetExtent(100, 80);
  platform::qt::Cursors cursors;
  auto window = std::make_unique<QtWindow>(platform::WindowDesign{.framed = true}, *scene, events,
                                           nullptr, cursors, QPoint(), nullptr);
  window->Place({0, 0, 100, 80});
  window->SetVisible(true);
  QWidget& widget = window->Widget();
  const QPointF at(5, 5);
  QCoreApplication::postEvent(&widget, new QMouseEvent(QEvent::MouseButtonPress, at, at,
                                                       Qt::LeftButton, Qt::LeftButton, {}));
  QCoreApplication::postEvent(&widget, new QMouseEvent(QEvent::MouseButtonRelease, at, at,
                                                       Qt::LeftButton, Qt::NoButton, {}));
  QCoreApplication::postEvent(&widget, new QCloseEvent);
  QCoreApplication::postEvent(widget.windowHandle(),
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
  widget.update();
  window.reset();
  scene.reset();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(events.count, 0);
}

TEST_F(QtWindows, AnAreaWiderThanTheBandIsPaintedWhole) {
  CountedEvents events;
  Scene scene(kPink);
  scene.SetExtent(100, 80);
  WindowWidget widget(scene, events, nullptr, Qt::Window, nullptr);
  widget.SizeBand(16);
  widget.resize(100, 80);
  const QImage painted = widget.grab().toImage();
  for (const QPoint& spot : {QPoint(0, 0), QPoint(15, 10), QPoint(16, 10), QPoint(99, 79)}) {
    EXPECT_EQ(painted.pixel(spot), qRgb(0xFF, 0xC0, 0xC0)) << spot.x() << "," << spot.y();
  }
}

}  // namespace
