#pragma once

#include <QFont>
#include <QPointer>
#include <QWidget>

#include "port/control_host.h"
#include "qt/scroll_bar.h"

namespace platform::qt {

// A label, command button or horizontal scroll bar as Qt's own widget, a child of a top-level
// window's. Keys reach it only when the toolkit leaves them, and the focus moves only when the
// toolkit moves it or a click gives it: Qt's own Tab order and default buttons play no part.
class QtControl final : public ControlHost {
 public:
  QtControl(const ControlDesign& design, ControlEvents& events, QWidget& parent, const QFont& font);
  ~QtControl() override;
  QtControl(const QtControl&) = delete;
  QtControl& operator=(const QtControl&) = delete;

  void Place(const PixelRect& place) override;
  void SetValue(std::int32_t value) override;
  void Focus() override;
  bool HasFocus() const override;

 private:
  QPointer<QWidget> widget_;
  QPointer<ScrollBar> scroll_bar_;  // the same widget, for a scroll bar
};

}  // namespace platform::qt
