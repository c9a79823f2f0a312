#include "qt/window_widget.h"

#include <xcb/xcb.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWindow>

#include "qt/key_codes.h"
#include "qt/painted_presenter.h"
#include "qt/stage.h"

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

WindowWidget::WindowWidget(Scene& scene, WindowEvents& events, WindowWidget* parent,
                           Qt::WindowFlags flags, Stage* stage)
    : QWidget(parent, flags), layer_(scene), events_(&events) {
  // Every pixel comes from the scene: Qt need not clear anything first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  if (parent != nullptr) parent->layer_.Adopt(layer_);
  if (stage != nullptr) TakeStage(*stage, parent);
  if (!presenter_) presenter_ = std::make_unique<PaintedPresenter>(*this, layer_);
  // A top-level widget's native window is made now, so that its keys pass the filter from the
  // first one on.
  if (parent == nullptr) {
    winId();
    windowHandle()->installEventFilter(this);
  }
}

// Child windows that this one composes tell it of their changes until it goes.
WindowWidget::~WindowWidget() {
  for (QWidget* child : findChildren<QWidget*>()) {
    if (auto* window = dynamic_cast<WindowWidget*>(child)) window->Detach();
  }
}

// A window the stage shows is painted on the screen, past Qt's painting of its top-level window.
void WindowWidget::TakeStage(Stage& stage, WindowWidget* parent) {
  if (parent != nullptr && stage.NativeChildren()) {
    setAttribute(Qt::WA_NativeWindow);
    winId();
  }
  presenter_ =
      stage.PresenterFor(*this, layer_, parent != nullptr ? parent->presenter_.get() : nullptr);
  if (presenter_) setAttribute(Qt::WA_PaintOnScreen);
}

void WindowWidget::Detach() noexcept {
  layer_.Detach();
  events_ = nullptr;
}

void WindowWidget::PutOnScreen(std::span<const PixelRect> areas) {
  if (!layer_.Detached()) presenter_->Put(areas);
}

QPaintEngine* WindowWidget::paintEngine() const {
  return presenter_ == nullptr || presenter_->PaintedByQt() ? QWidget::paintEngine() : nullptr;
}

void WindowWidget::paintEvent(QPaintEvent* event) {
  if (!layer_.Detached()) presenter_->Exposed(event->region());
}

// The type is read first: some events (a deferred delete) end the widget itself.
bool WindowWidget::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Move &&
      type != QEvent::Resize) {
    return QWidget::event(event);
  }
  const bool handled = QWidget::event(event);
  if (presenter_) presenter_->WindowChanged(type);
  return handled;
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
  DeliverButton(*event, &WindowEvents::MouseDown);
}

// A second press soon after the first is a press like any other.
void WindowWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
  DeliverButton(*event, &WindowEvents::MouseUp);
}

void WindowWidget::DeliverButton(const QMouseEvent& event, ButtonEvent deliver) {
  const std::int16_t button = ButtonOf(event.button());
  if (button == 0 || events_ == nullptr) return;
  const QPoint at = event.position().toPoint();
  (events_->*deliver)(button, ShiftStateOf(event.modifiers()), at.x(), at.y());
}

// The toolkit decides whether the window goes: it unloads it, or ends the process.
void WindowWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (events_ != nullptr) events_->CloseRequested();
}

void WindowWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !end_on_focus_loss_ || events_ == nullptr) {
    return;
  }
  if (isActiveWindow()) {
    had_focus_ = true;
  } else if (had_focus_) {
    events_->CloseRequested();
  }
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
