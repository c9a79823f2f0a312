#pragma once

#include <QImage>
#include <QWidget>

#include "drawing/scene.h"
#include "toolkit/window_events.h"

namespace platform::qt {

// The widget that shows a form's or a picture box's scene and reports its input. It composes the
// areas Qt asks it to paint from the scene into a back buffer and draws them from there. As the
// filter of its own native window, a top-level one hands every key press to the toolkit before
// any widget in it sees the key.
class WindowWidget final : public QWidget {
 public:
  WindowWidget(Scene& scene, WindowEvents& events, QWidget* parent, Qt::WindowFlags flags);

  // The back buffer's size follows the window's; a buffer that cannot be had raises a FatalError.
  void SizeBackBuffer(int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Scene& scene_;
  WindowEvents& events_;
  QImage back_buffer_;
};

}  // namespace platform::qt
