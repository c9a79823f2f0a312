#include "qt/qt_control.h"

#include <QLabel>
#include <QPushButton>

namespace platform::qt {
namespace {

Qt::Alignment AlignmentOf(Alignment alignment) {
  switch (alignment) {
    case Alignment::Left: return Qt::AlignLeft | Qt::AlignTop;
    case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignTop;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

// The text as it is: no markup, and its words wrap within the label's width.
QWidget* NewLabel(const ControlDesign& design, QWidget& parent) {
  auto* label = new QLabel(QString::fromStdString(design.caption), &parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(AlignmentOf(design.alignment));
  label->setWordWrap(true);
  return label;
}

QWidget* NewButton(const ControlDesign& design, ControlEvents& events, QWidget& parent) {
  auto* button = new QPushButton(QString::fromStdString(design.caption), &parent);
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, button, [&events] { events.Click(); });
  return button;
}

}  // namespace

QtControl::QtControl(const ControlDesign& design, ControlEvents& events, QWidget& parent,
                     const QFont& font) {
  switch (design.kind) {
    case ControlDesign::Kind::Label: widget_ = NewLabel(design, parent); break;
    case ControlDesign::Kind::CommandButton: widget_ = NewButton(design, events, parent); break;
    case ControlDesign::Kind::HScrollBar:
      scroll_bar_ = new ScrollBar(design, events, &parent);
      widget_ = scroll_bar_.data();
      break;
  }
  widget_->setFont(font);
  // A click gives the focus, as on Windows; Tab never does.
  widget_->setFocusPolicy(design.kind == ControlDesign::Kind::Label ? Qt::NoFocus : Qt::ClickFocus);
  widget_->hide();
}

QtControl::~QtControl() {
  if (widget_ == nullptr) return;
  QObject::disconnect(widget_, nullptr, nullptr, nullptr);
  widget_->hide();
  widget_->deleteLater();
}

void QtControl::Place(const PixelRect& place) {
  widget_->setGeometry(place.left, place.top, place.right - place.left, place.bottom - place.top);
  widget_->show();
}

void QtControl::SetValue(std::int32_t value) {
  if (scroll_bar_ != nullptr) scroll_bar_->setValue(value);
}

// The style marks the focused control only once the keyboard has moved the focus, which Qt sees
// only for its own Tab order.
void QtControl::Focus() {
  widget_->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  widget_->setFocus(Qt::TabFocusReason);
}

// The control its window gives the keys to, whether or not that window is the active one.
bool QtControl::HasFocus() const {
  return widget_->window()->focusWidget() == widget_;
}

}  // namespace platform::qt
