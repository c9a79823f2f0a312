#include "qt/qt_window.h"

#include <QWindow>

#include "qt/play_screen.h"
#include "qt/x11/display_system.h"

namespace platform::qt {
namespace {

// A borderless window covers the screen above all others, as a screen saver's does. An X server
// of its own lets it place itself where no window manager sees it; a compositor, the only one
// that can give it the keys, must be asked to make it full screen. A framed one has a title bar
// with only a close box (its fixed size comes with its place); as a dialog it stays out of the
// task bar.
Qt::WindowFlags FlagsOf(const WindowDesign& design) {
  if (design.kind == WindowDesign::Kind::Child) return {};
  if (!design.framed) {
    const Qt::WindowFlags covering =
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    return UnderCompositor() ? covering : covering | Qt::BypassWindowManagerHint;
  }
  return (design.in_task_bar ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint |
         Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

QRect RectOf(const PixelRect& area) {
  return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

}  // namespace

QtWindow::QtWindow(const WindowDesign& design, Scene& scene, WindowEvents& events, QtWindow* parent,
                   Cursors& cursors, QPoint screen_origin, Stage* stage)
    : design_(design),
      cursors_(cursors),
      screen_origin_(screen_origin),
      widget_(new WindowWidget(scene, events, parent != nullptr ? parent->widget_ : nullptr,
                               FlagsOf(design), stage)) {
  widget_->setWindowTitle(QString::fromStdString(design.caption));
  widget_->setCursor(cursors_.For(Picture()));
  if (TopLevel() && !design.framed) {
    keyboard_.emplace(*widget_);
    // Under a compositor the focus is the keys: a window that lost it would cover the one that
    // has them.
    if (UnderCompositor()) widget_->EndOnFocusLoss();
  }
}

QtWindow::~QtWindow() {
  if (widget_ == nullptr) return;
  widget_->Detach();
  if (QWindow* native = widget_->windowHandle(); native != nullptr && TopLevel()) {
    native->removeEventFilter(widget_);
  }
  widget_->hide();
  widget_->deleteLater();
}

// The place is the inner area's; a frame, where there is one, lies around it. The layer knows it
// first, as whatever the widget's move has composed.
void QtWindow::Place(const PixelRect& place) {
  const QRect inner = RectOf(place);
  widget_->OwnLayer().Place(place);
  if (!TopLevel()) {
    widget_->setGeometry(inner);
    return;
  }
  if (design_.framed) widget_->setFixedSize(inner.size());
  widget_->setGeometry(inner.translated(screen_origin_));
}

void QtWindow::SetVisible(bool visible) {
  widget_->OwnLayer().Show(visible);
  if (!visible && keyboard_) keyboard_->Release();
  if (visible && keyboard_ && UnderCompositor()) {
    // The compositor is asked for the full screen of the window's own screen.
    widget_->setScreen(PlayScreen());
    widget_->setWindowState(Qt::WindowFullScreen);
  }
  widget_->setVisible(visible);
  if (visible && TopLevel()) TakeForeground();
}

void QtWindow::TakeForeground() {
  widget_->raise();
  widget_->activateWindow();
  if (keyboard_) keyboard_->Take();
}

void QtWindow::SetCursor(const Picture& picture) {
  widget_->setCursor(cursors_.For(picture));
}

// Painted before the call returns, from the scene as the handler left it.
void QtWindow::Redraw(std::span<const PixelRect> areas) {
  if (widget_->isVisible()) widget_->PutOnScreen(areas);
}

}  // namespace platform::qt
