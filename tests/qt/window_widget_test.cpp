// The Qt port's windows on Qt's offscreen platform: a window released while its events are still
// queued lets none of them reach what it pointed at, a window is painted whole, and one that goes
// leaves the controls in it alone.
#include "qt/window_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QWindow>
#include <memory>
#include <vector>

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

// Taller than one band of the window's width: the bands land where they belong, each whole.
TEST_F(QtWindows, AWindowIsPaintedWholeFromItsBands) {
  CountedEvents events;
  Scene scene(kPink);
  scene.SetExtent(300, 400);
  // A black square across the first two bands' seam, 218 rows down.
  scene.Add(
      platform::Picture({platform::IconImage{4, 4, std::vector<std::uint32_t>(16, 0xFF000000)}}),
      150, 216, true);
  WindowWidget widget(scene, events, nullptr, Qt::Window, nullptr);
  widget.resize(300, 400);
  const QImage painted = widget.grab().toImage();
  const QRgb pink = qRgb(0xFF, 0xC0, 0xC0);
  const QRgb black = qRgb(0, 0, 0);
  const struct {
    QPoint spot;
    QRgb colour;
  } cases[] = {{{0, 0}, pink},      {{299, 217}, pink},  {{0, 218}, pink},   {{299, 399}, pink},
               {{150, 216}, black}, {{153, 219}, black}, {{149, 217}, pink}, {{154, 218}, pink}};
  for (const auto& c : cases) {
    EXPECT_EQ(painted.pixel(c.spot), c.colour) << c.spot.x() << "," << c.spot.y();
  }
}

}  // namespace

// A window tells the windows in it that it goes; the controls beside them are no windows of its.
TEST_F(QtWindows, AWindowGoesLeavingItsControlsAlone) {
  CountedEvents events;
  Scene scene(kPink), inner(kPink);
  auto window = std::make_unique<WindowWidget>(scene, events, nullptr, Qt::Window, nullptr);
  auto* child = new WindowWidget(inner, events, window.get(), {}, nullptr);
  new QLabel("Interval", window.get());
  new QPushButton("OK", child);
  window.reset();
  EXPECT_EQ(events.count, 0);
}
