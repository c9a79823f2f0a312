/*
 * Turns Qt's slider actions, from the mouse or the keys, into scroll actions for the toolkit,
 * without letting Qt change the value. A key is mapped to a slider action and triggered, Qt moves
 * the slider position and emits actionTriggered, and Report puts the thumb back and passes on the
 * action with the position Qt had reached. A new value has to be set from outside.
 */
#include "qt/scroll_bar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>
#include <optional>

namespace platform::qt {
namespace {

std::optional<ScrollAction> ScrollActionOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return ScrollAction::LineLeft;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollAction::LineRight;
    case QAbstractSlider::SliderPageStepSub: return ScrollAction::PageLeft;
    case QAbstractSlider::SliderPageStepAdd: return ScrollAction::PageRight;
    case QAbstractSlider::SliderToMinimum: return ScrollAction::First;
    case QAbstractSlider::SliderToMaximum: return ScrollAction::Last;
    case QAbstractSlider::SliderMove: return ScrollAction::Thumb;
    default: return std::nullopt;
  }
}

std::optional<QAbstractSlider::SliderAction> KeyActionOf(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up: return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Right:
    case Qt::Key_Down: return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_PageUp: return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_PageDown: return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_Home: return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End: return QAbstractSlider::SliderToMaximum;
    default: return std::nullopt;
  }
}

}  // namespace

// No page of its own: the thumb keeps its smallest size, as on Windows, and the toolkit decides
// how far every move goes.
ScrollBar::ScrollBar(const ControlDesign& design, ControlEvents& events, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent), events_(events) {
  // The range comes first because setValue holds a value to the range in force: within Qt's
  // default of 0 to 99, a value of 200 would be cut to 99.
  setRange(design.min, design.max);
  setValue(design.value);
  setSingleStep(1);
  setPageStep(0);
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { Report(action); });
}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
  const std::optional<SliderAction> action = KeyActionOf(event->key());
  if (!action) {
    // An ignored key goes on to the parent widget.
    event->ignore();
    return;
  }
  triggerAction(*action);
}

void ScrollBar::wheelEvent(QWheelEvent* event) {
  event->ignore();
}

void ScrollBar::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;
  QStyleOptionSlider bar;
  initStyleOption(&bar);
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  focus.rect = style()->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider, this)
                   .adjusted(2, 2, -2, -2);
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

// Qt has moved the thumb by its own rule by now; it goes back until the toolkit sets the value.
void ScrollBar::Report(int action) {
  const std::optional<ScrollAction> scroll = ScrollActionOf(action);
  if (!scroll) return;
  // Read before it is put back. With the value at 10 and a step right, Qt has moved to 11: the
  // toolkit hears LineRight and 11 while the thumb returns to 10.
  const int position = sliderPosition();
  // Qt takes the slider position over as the value once this handler returns, so without the reset
  // the move would stand.
  setSliderPosition(value());
  events_.Scroll(*scroll, position);
}

}  // namespace platform::qt
