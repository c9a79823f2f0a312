#include "qt/window_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <string>

#include "qt/image_view.h"
#include "qt/key_codes.h"
#include "toolkit/error.h"

namespace platform::qt {
namespace {

// The toolkit's button numbers: 1 left, 2 right, 4 middle; 0 for the others, which it ignores.
std::int16_t ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

}  // namespace

WindowWidget::WindowWidget(Scene& scene, WindowEvents& events, QWidget* parent,
                           Qt::WindowFlags flags)
    : QWidget(parent, flags), scene_(scene), events_(events) {
  // Every pixel comes from the scene: Qt need not clear anything first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // A top-level widget's native window is made now, so that its keys pass the filter from the
  // first one on.
  if (parent == nullptr) {
    winId();
    windowHandle()->installEventFilter(this);
  }
}

void WindowWidget::SizeBackBuffer(int width, int height) {
  back_buffer_ = QImage(width, height, QImage::Format_RGB32);
  if (back_buffer_.isNull() && width > 0 && height > 0) {
    throw FatalError(ErrorCode::OutOfMemory, "no memory for a window of " + std::to_string(width) +
                                                 " by " + std::to_string(height) + " pixels");
  }
}

void WindowWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const PixelView back = ViewOf(back_buffer_);
  for (const QRect& area : event->region()) {
    scene_.Draw(back, {area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    painter.drawImage(area.topLeft(), back_buffer_, area);
  }
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
  const std::int16_t button = ButtonOf(event->button());
  if (button == 0) return;
  const QPoint at = event->position().toPoint();
  events_.MouseDown(button, ShiftStateOf(event->modifiers()), at.x(), at.y());
}

// A second press soon after the first is a press like any other.
void WindowWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
  const std::int16_t button = ButtonOf(event->button());
  if (button == 0) return;
  const QPoint at = event->position().toPoint();
  events_.MouseUp(button, ShiftStateOf(event->modifiers()), at.x(), at.y());
}

// The toolkit decides whether the window goes: it unloads it, or ends the process.
void WindowWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  events_.CloseRequested();
}

// A key the toolkit takes (Tab, Enter, Escape in a window with controls) goes no further.
bool WindowWidget::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  return events_.KeyDown(KeyCodeOf(key), ShiftStateOf(key.modifiers()));
}

}  // namespace platform::qt
