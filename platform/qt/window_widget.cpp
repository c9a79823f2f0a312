#include "qt/window_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include "drawing/bands.h"
#include "qt/key_codes.h"
#include "qt/shm_stage.h"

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

PixelRect PixelRectOf(const QRect& area) {
  return {area.left(), area.top(), area.right() + 1, area.bottom() + 1};
}

// Pixels of a window composed at a time where Qt paints it: 256 KiB.
constexpr std::int32_t kBandPixels = 64 * 1024;

}  // namespace

WindowWidget::WindowWidget(Scene& scene, WindowEvents& events, QWidget* parent,
                           Qt::WindowFlags flags, ShmStage* stage)
    : QWidget(parent, flags), scene_(&scene), events_(&events) {
  // Every pixel comes from the scene: Qt need not clear anything first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // A top-level widget's native window is made now, so that its keys pass the filter from the
  // first one on.
  if (parent == nullptr) {
    winId();
    windowHandle()->installEventFilter(this);
  } else if (stage != nullptr) {
    TakeStage(stage);
  }
  if (stage_ == nullptr) band_.resize(kBandPixels);
}

// A window painted on the screen is a native one, whose pixels X keeps apart from its parent's.
void WindowWidget::TakeStage(ShmStage* stage) {
  setAttribute(Qt::WA_NativeWindow);
  if (!stage->Suits(static_cast<xcb_window_t>(winId()))) return;
  setAttribute(Qt::WA_PaintOnScreen);
  stage_ = stage;
}

void WindowWidget::Detach() noexcept {
  scene_ = nullptr;
  events_ = nullptr;
}

void WindowWidget::PutOnScreen(std::span<const PixelRect> areas) {
  if (scene_ == nullptr) return;
  if (stage_ == nullptr) {
    QRegion changed;
    for (const PixelRect& area : areas) {
      changed += QRect(area.left, area.top, area.right - area.left, area.bottom - area.top);
    }
    repaint(changed);
    return;
  }
  for (const PixelRect& area : areas) ShowOnStage(area);
  stage_->Flush();
}

void WindowWidget::ShowOnStage(const PixelRect& area) {
  stage_->Show(static_cast<xcb_window_t>(winId()), *scene_,
               Intersection(area, PixelRectOf(rect())));
}

// Qt paints nothing of a window on the stage.
QPaintEngine* WindowWidget::paintEngine() const {
  return stage_ != nullptr ? nullptr : QWidget::paintEngine();
}

void WindowWidget::paintEvent(QPaintEvent* event) {
  if (scene_ == nullptr) return;
  if (stage_ != nullptr) {
    for (const QRect& area : event->region()) ShowOnStage(PixelRectOf(area));
    stage_->Flush();
    return;
  }
  QPainter painter(this);
  for (const QRect& area : event->region()) Compose(painter, area);
}

void WindowWidget::Compose(QPainter& painter, const QRect& area) {
  ComposeInBands(
      *scene_, PixelRectOf(area), kBandPixels, PixelOrder::Rgb,
      [this](std::int32_t) { return band_.data(); },
      [&painter](const PixelView& view, const PixelRect& band) {
        const QImage pixels(reinterpret_cast<const uchar*>(view.pixels), view.width, view.height,
                            view.stride * 4, QImage::Format_RGB32);
        painter.drawImage(QPoint(band.left, band.top), pixels);
      });
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
  const std::int16_t button = ButtonOf(event->button());
  if (button == 0 || events_ == nullptr) return;
  const QPoint at = event->position().toPoint();
  events_->MouseDown(button, ShiftStateOf(event->modifiers()), at.x(), at.y());
}

// A second press soon after the first is a press like any other.
void WindowWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
  const std::int16_t button = ButtonOf(event->button());
  if (button == 0 || events_ == nullptr) return;
  const QPoint at = event->position().toPoint();
  events_->MouseUp(button, ShiftStateOf(event->modifiers()), at.x(), at.y());
}

// The toolkit decides whether the window goes: it unloads it, or ends the process.
void WindowWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (events_ != nullptr) events_->CloseRequested();
}

// Another client may destroy the window, which ends it as its close box would.
bool WindowWidget::nativeEvent(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t" || !isWindow() || events_ == nullptr) return false;
  const auto* event = static_cast<const xcb_destroy_notify_event_t*>(message);
  if ((event->response_type & 0x7F) == XCB_DESTROY_NOTIFY && event->window == winId()) {
    events_->CloseRequested();
  }
  return false;
}

// A key the toolkit takes (Tab, Enter, Escape in a window with controls) goes no further.
bool WindowWidget::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress || events_ == nullptr) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  return events_->KeyDown(KeyCodeOf(key), ShiftStateOf(key.modifiers()));
}

}  // namespace platform::qt
