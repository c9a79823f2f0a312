#pragma once

#include <QScrollBar>

#include "port/control_host.h"
#include "toolkit/control_events.h"

namespace platform::qt {

// A horizontal scroll bar that reports each move to the toolkit and shows the value the toolkit
// gives back. The keys move it as they move the system's scroll bar on Windows (an arrow a line
// left or right, Page Up and Page Down a page, Home and End to the ends); the wheel does not. While
// it has the focus, its thumb shows a focus frame, as the thumb blinks on Windows.
class ScrollBar final : public QScrollBar {
 public:
  ScrollBar(const ControlDesign& design, ControlEvents& events, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Report(int action);

  ControlEvents& events_;
};

}  // namespace platform::qt
