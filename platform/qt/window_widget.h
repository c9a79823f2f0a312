#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <span>

#include "drawing/layer.h"
#include "drawing/scene.h"
#include "qt/presenter.h"
#include "toolkit/window_events.h"

namespace platform::qt {

class Stage;

// The widget that shows a form's or a picture box's scene, with the child windows' over it (its
// layer), and reports its input. On a stage, a window the stage takes puts its layer's areas on
// the screen from there: on X a child window, a native window of its own; on Wayland a borderless
// top-level window, composed with its child windows. Any other is painted by Qt
// (PaintedPresenter). As the filter of its own native window, a top-level one hands every key
// press to the toolkit before any widget in it sees the key.
class WindowWidget final : public QWidget {
 public:
  // stage: where the windows it takes compose, none for Qt's painting; it must outlive the widget.
  WindowWidget(Scene& scene, WindowEvents& events, WindowWidget* parent, Qt::WindowFlags flags,
               Stage* stage);
  ~WindowWidget() override;

  // Lets go of the scene and the events, which may go before Qt has deleted the widget: what
  // reaches it afterwards is dropped.
  void Detach() noexcept;
  // Puts the scene's areas on the screen before it returns.
  void PutOnScreen(std::span<const PixelRect> areas);
  // Where the toolkit places and shows it; what its presenter composes.
  Layer& OwnLayer() noexcept { return layer_; }
  // False where the scene reaches the screen past Qt's painting.
  bool PaintedByQt() const noexcept { return presenter_->PaintedByQt(); }
  // Where no client can hold the keyboard (Wayland), a full-screen window has the keys through
  // the focus alone: once it has had the focus, losing it to another window closes it, as a key
  // would end the saver, so that it never stays on the screen behind another window.
  void EndOnFocusLoss() noexcept { end_on_focus_loss_ = true; }

 protected:
  QPaintEngine* paintEngine() const override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool nativeEvent(const QByteArray& type, void* message, qintptr* result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  using ButtonEvent = void (WindowEvents::*)(std::int16_t button, std::int16_t shift,
                                             std::int32_t x, std::int32_t y);

  void TakeStage(Stage& stage, WindowWidget* parent);
  // A press or release of a button the toolkit knows, unless the window is detached.
  void DeliverButton(const QMouseEvent& event, ButtonEvent deliver);

  Layer layer_;
  WindowEvents* events_;
  std::unique_ptr<Presenter> presenter_;
  bool end_on_focus_loss_ = false;
  bool had_focus_ = false;
};

}  // namespace platform::qt
