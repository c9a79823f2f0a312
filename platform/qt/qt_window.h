#pragma once

#include <QPoint>
#include <QPointer>
#include <optional>
#include <span>

#include "drawing/scene.h"
#include "port/window_host.h"
#include "qt/cursors.h"
#include "qt/keyboard_grab.h"
#include "qt/window_widget.h"

namespace platform::qt {

class Stage;

// A form's or a picture box's native window: a top-level widget (a fixed dialog frame with a
// close box and no other buttons, or a borderless full-screen one above all others that takes
// the keyboard) or a child of its parent's widget.
class QtWindow final : public WindowHost {
 public:
  // screen_origin: where the toolkit's screen begins on the desktop, its primary screen's corner.
  // stage: where its child windows compose, if anywhere.
  QtWindow(const WindowDesign& design, Scene& scene, WindowEvents& events, QtWindow* parent,
           Cursors& cursors, QPoint screen_origin, Stage* stage);
  ~QtWindow() override;
  QtWindow(const QtWindow&) = delete;
  QtWindow& operator=(const QtWindow&) = delete;

  void Place(const PixelRect& place) override;
  void SetVisible(bool visible) override;
  void SetCursor(const Picture& picture) override;
  void Redraw(std::span<const PixelRect> areas) override;

  QWidget& Widget() const noexcept { return *widget_; }

 private:
  bool TopLevel() const noexcept { return !widget_->parentWidget(); }
  void TakeForeground();

  WindowDesign design_;
  Cursors& cursors_;
  QPoint screen_origin_;
  // Qt's: a parent deletes its children with it, and a widget goes only once Qt is done with it.
  QPointer<WindowWidget> widget_;
  std::optional<KeyboardGrab> keyboard_;  // a full-screen window's
};

}  // namespace platform::qt
